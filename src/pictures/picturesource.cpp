/*
 * Decodes stored pictures at the size they are shown. GIF data goes through readGif into a sink
 * that either copies indexed rows as they stand or feeds them to an AreaScaler; other formats go
 * to QImageReader with a scaled size. AreaScaler works out, once for each axis, which old pixels
 * each new pixel covers and how much of each. It scales each incoming old row across only once,
 * adds it with a vertical weight into every open new row, and writes a new row out as soon as its
 * last old row has come. PictureSource keeps one decoding ahead in a future, and a list shared by
 * all of them caps how many wait, dropping the oldest.
 */
#include "picturesource.h"

#include "gifreader.h"

#include "core/programpages.h"

#include <QFile>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

namespace zorvik::ui {

namespace {

// The pictures decoded ahead and not yet shown, oldest first (used on the GUI thread only).
std::deque<const PictureSource *> &waiting()
{
    // A single list shared by every PictureSource, with no lock: prepare and drop must run on the
    // GUI thread.
    static std::deque<const PictureSource *> list;
    return list;
}
// When a fifth picture is pushed, the one at the front is dropped.
constexpr std::size_t kMostWaiting = 4;

} // namespace

// For each new pixel along one side, the old pixels it covers and how much of each.
struct AreaScaler::Taps
{
    // For new pixel i: first is the first old pixel it covers, count how many it covers, offset
    // where its weights start in weight.
    std::vector<int> first, count, offset;
    std::vector<float> weight;
};

// Example: from 5 to 2 gives a scale of 2.5. New pixel 0 spans 0..2.5, so it covers old pixels 0,
// 1 and 2 by 1, 1 and 0.5, and its weights are 0.4, 0.4 and 0.2. New pixel 1 covers old pixels 2,
// 3 and 4, weighted 0.2, 0.4 and 0.4.
AreaScaler::Taps AreaScaler::taps(int from, int to)
{
    Taps t;
    const double scale = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * scale, b = (i + 1) * scale;
        // Keeps the start inside the old row when rounding puts `a` at `from`.
        const int start = std::min(from - 1, int(a));
        // At least one old pixel, and never past the last. Enlarging from 2 to 4, new pixel 1
        // spans 0.5..1.0 and takes only old pixel 0, with weight 1.
        const int end = std::clamp(int(std::ceil(b)), start + 1, from);
        t.first.push_back(start);
        t.count.push_back(end - start);
        t.offset.push_back(int(t.weight.size()));
        double sum = 0;
        for (int k = start; k < end; ++k)
            sum += std::max(0.0, std::min(b, k + 1.0) - std::max(a, double(k)));
        for (int k = start; k < end; ++k) {
            const double part = std::max(0.0, std::min(b, k + 1.0) - std::max(a, double(k)));
            // Weights are normalised so each new pixel's weights add up to 1; if no overlap was
            // measured, its pixels share equally.
            t.weight.push_back(float(sum > 0 ? part / sum : 1.0 / (end - start)));
        }
    }
    return t;
}

AreaScaler::AreaScaler(QSize from, QSize to)
    : m_from(from), m_to(to), m_out(to, QImage::Format_ARGB32_Premultiplied),
      m_palette(256 * 4, 0.0f)
{
    // On an empty target size or a failed allocation there are no taps, so addRow does nothing and
    // take gives a null image.
    if (m_out.isNull()) return;
    // This constructor wants every new row.
    m_lastWanted = to.height() - 1;
    begin();
}

AreaScaler::AreaScaler(QSize from, QSize to, int firstWanted, int lastWanted, RowOut out)
    : m_from(from), m_to(to), m_palette(256 * 4, 0.0f), m_rowOut(std::move(out)),
      m_firstWanted(std::max(0, firstWanted)), m_lastWanted(std::min(lastWanted, to.height() - 1))
{
    // One row buffer, reused for every row handed to the callback.
    if (!to.isEmpty()) m_outRow.resize(std::size_t(to.width()));
    begin();
}

void AreaScaler::begin()
{
    // With an empty size, m_lastWanted of -1 makes isDone true at once and addRow returns before
    // anything is summed.
    if (m_from.isEmpty() || m_to.isEmpty()) {
        m_out = QImage();
        m_lastWanted = -1;
        return;
    }
    m_across = std::make_unique<Taps>(taps(m_from.width(), m_to.width()));
    m_down = std::make_unique<Taps>(taps(m_from.height(), m_to.height()));
    // Four floats (premultiplied r, g, b and a) for each new pixel.
    m_line.resize(std::size_t(m_to.width()) * 4);
}

AreaScaler::~AreaScaler() = default;

bool AreaScaler::isDone() const
{
    // Rows are written in order, so m_written, one past the last row written, measures progress.
    return m_written > m_lastWanted;
}

void AreaScaler::setColours(const QList<QRgb> &colours)
{
    // Entries past the table, and fully transparent colours, become all zeros. Colour channels are
    // scaled by alpha, while alpha stays in 0..255: qRgba(200, 100, 0, 128) gives a red of about
    // 100.4 and an alpha of 128.
    std::fill(m_palette.begin(), m_palette.end(), 0.0f);
    for (int i = 0; i < colours.size() && i < 256; ++i) {
        const QRgb c = colours[i];
        const float a = float(qAlpha(c)) / 255.0f;
        m_palette[4 * i] = float(qRed(c)) * a;
        m_palette[4 * i + 1] = float(qGreen(c)) * a;
        m_palette[4 * i + 2] = float(qBlue(c)) * a;
        m_palette[4 * i + 3] = float(qAlpha(c));
    }
}

template <typename Pixel> void AreaScaler::addRow(Pixel pixel)
{
    // Stops when there are no taps, when every old row has come, or when every wanted row is out.
    if (!m_down || m_next >= m_from.height() || isDone()) return;
    const int width = m_to.width(), height = m_to.height();
    const Taps &across = *m_across, &down = *m_down;
    const int k = m_next++;
    // The new rows this old row goes into are a run: opened as their first old row comes and
    // written out after their last. Rows not wanted are neither summed nor written.
    while (m_opened < height && down.first[m_opened] <= k) {
        // An unwanted row gets an empty vector, which keeps its place in the deque but is skipped
        // when summing and writing.
        const bool wanted = m_opened >= m_firstWanted && m_opened <= m_lastWanted;
        m_sums.emplace_back(wanted ? std::size_t(width) * 4 : 0, 0.0f);
        ++m_opened;
    }
    // The new row at the front of m_sums.
    const int firstOpen = m_opened - int(m_sums.size());
    bool across_done = false;
    for (int y = firstOpen; y < m_opened; ++y) {
        std::vector<float> &sum = m_sums[std::size_t(y - firstOpen)];
        // This old row's place within new row y's run; a row whose run does not reach k takes
        // nothing from it.
        const int tap = k - down.first[y];
        if (sum.empty() || tap < 0 || tap >= down.count[y]) continue;
        // The across pass is done lazily, so an old row that feeds only unwanted new rows is never
        // scaled.
        if (!across_done) { // across: the new pixels of this row, once
            for (int x = 0; x < width; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int j = 0; j < across.count[x]; ++j) {
                    const float wx = across.weight[across.offset[x] + j];
                    const float *c = pixel(across.first[x] + j);
                    r += c[0] * wx, g += c[1] * wx, b += c[2] * wx, a += c[3] * wx;
                }
                float *l = &m_line[4 * std::size_t(x)];
                l[0] = r, l[1] = g, l[2] = b, l[3] = a;
            }
            across_done = true;
        }
        const float wy = down.weight[down.offset[y] + tap];
        float *s = sum.data();
        for (std::size_t i = 0; i < m_line.size(); i += 4) {
            s[i] += m_line[i] * wy, s[i + 1] += m_line[i + 1] * wy;
            s[i + 2] += m_line[i + 2] * wy, s[i + 3] += m_line[i + 3] * wy;
        }
    }
    // Runs move down as y grows, so rows finish front first; the loop stops at the first row still
    // waiting. From 5 to 2, new row 0 is written after old row 2, and old row 2 also went into new
    // row 1, which was opened by then.
    while (!m_sums.empty()) {
        const int y = m_opened - int(m_sums.size());
        if (down.first[y] + down.count[y] - 1 > k) break;
        if (!m_sums.front().empty()) write(y, m_sums.front().data());
        m_sums.pop_front();
    }
}

void AreaScaler::write(int y, const float *sums)
{
    QRgb *target = m_rowOut ? m_outRow.data() : reinterpret_cast<QRgb *>(m_out.scanLine(y));
    for (int x = 0; x < m_to.width(); ++x, sums += 4) {
        // Each channel is rounded and clamped to 0..255. Capping the colour at alpha keeps a valid
        // premultiplied pixel despite float error.
        const auto channel = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
        const int a = channel(sums[3]);
        target[x] = qRgba(std::min(channel(sums[0]), a), std::min(channel(sums[1]), a),
                          std::min(channel(sums[2]), a), a);
    }
    // Updated before the callback runs, so a callback that checks isDone already sees this row
    // counted.
    m_written = y + 1;
    if (m_rowOut) m_rowOut(y, target);
}

void AreaScaler::addIndexedRow(const uchar *indices)
{
    // Each index picks its premultiplied colour from the palette, so no pixel is converted.
    addRow([&](int x) { return &m_palette[4 * std::size_t(indices[x])]; });
}

void AreaScaler::addPremultipliedRow(const QRgb *pixels)
{
    // The single `c` is refilled for each pixel; addRow reads its four values before asking for
    // the next.
    float c[4];
    addRow([&](int x) {
        const QRgb p = pixels[x];
        c[0] = float(qRed(p)), c[1] = float(qGreen(p)), c[2] = float(qBlue(p));
        c[3] = float(qAlpha(p));
        return static_cast<const float *>(c);
    });
}

QImage AreaScaler::take()
{
    // A partial feed gives a null image.
    if (m_next < m_from.height()) return {}; // not every row came
    return std::move(m_out);
}

QImage areaScaled(const QImage &image, QSize size)
{
    // A null image or an empty size gives a null image.
    if (image.isNull() || size.isEmpty()) return {};
    AreaScaler scaler(image.size(), size);
    if (image.format() == QImage::Format_Indexed8) {
        scaler.setColours(image.colorTable());
        for (int y = 0; y < image.height(); ++y)
            scaler.addIndexedRow(image.constScanLine(y));
    } else {
        // Other formats are read as premultiplied 32-bit pixels.
        const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < source.height(); ++y)
            scaler.addPremultipliedRow(reinterpret_cast<const QRgb *>(source.constScanLine(y)));
    }
    return scaler.take();
}

void returnLargeBuffers()
{
#ifdef M_MMAP_THRESHOLD
    // Allocations of 128 KiB or more are mapped on their own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
#ifdef M_ARENA_MAX
    // The few worker threads that decode pictures allocate from the one heap: a heap of its own
    // for each kept about 100 kB of free memory resident for the whole lesson.
    mallopt(M_ARENA_MAX, 1);
#endif
}

// Kept at least 1, so designSize never divides by zero.
PictureSource::PictureSource(QString path, int pixelRatio)
    : m_path(std::move(path)), m_ratio(std::max(1, pixelRatio))
{
}

PictureSource::~PictureSource()
{
    drop();
}

QSize PictureSource::pixelSize() const
{
    // Read from the header once and cached. An unreadable file is stored as 0×0, which is valid,
    // so it is not tried again.
    if (!m_pixels.isValid()) {
        m_pixels = QImageReader(m_path).size();
        if (!m_pixels.isValid()) m_pixels = QSize(0, 0);
        giveBackCompiledFiles();
    }
    return m_pixels;
}

QImage PictureSource::decode(const QString &path, QSize size)
{
    {
        // The block ends FileBytes's life before the fallback reader opens the file.
        const FileBytes file(path);
        const QByteArray &data = file.bytes();
        if (data.startsWith("GIF8")) {
            // With no size, the whole canvas stays indexed; a null result falls through to
            // QImageReader.
            if (size.isEmpty()) {
                const QImage indexed = readGifIndexed(data);
                if (!indexed.isNull()) return indexed;
            } else {
                // Scaled as the rows are read: the picture is never held at the file's size.
                struct IntoScaler : GifRowSink
                {
                    QSize to;
                    std::unique_ptr<AreaScaler> scaler;
                    QImage same; // a picture asked for at its own size
                    bool begin(QSize canvas, const QList<QRgb> &colours) override
                    {
                        // At its own size the indices are copied as they stand and nothing is
                        // scaled.
                        if (canvas == to) {
                            same = QImage(canvas, QImage::Format_Indexed8);
                            same.setColorTable(colours);
                            return !same.isNull();
                        }
                        scaler = std::make_unique<AreaScaler>(canvas, to);
                        scaler->setColours(colours);
                        return true;
                    }
                    bool row(int y, const uchar *indices) override
                    {
                        if (scaler)
                            scaler->addIndexedRow(indices);
                        else
                            std::memcpy(same.scanLine(y), indices, std::size_t(same.width()));
                        return true;
                    }
                } into;
                into.to = size;
                // When readGif fails or the sink refuses the picture, the file goes to
                // QImageReader instead.
                if (readGif(data, into)) return into.scaler ? into.scaler->take() : into.same;
            }
        }
    }
    // Other formats: their reader decodes straight to the size where it can (JPEG does).
    QImageReader reader(path);
    // With an empty size, the reader decodes at the file's own size.
    if (!size.isEmpty()) reader.setScaledSize(size);
    return reader.read();
}

bool PictureSource::decodeRows(const QString &path, QSize size, int first, int last,
                               const std::function<void(int, const QRgb *)> &out)
{
    // Nothing asked for counts as success.
    if (size.isEmpty() || last < first) return true;
    {
        const FileBytes file(path);
        const QByteArray &data = file.bytes();
        if (data.startsWith("GIF8")) {
            struct IntoRows : GifRowSink
            {
                QSize to;
                int first, last;
                const std::function<void(int, const QRgb *)> *out;
                std::unique_ptr<AreaScaler> scaler;
                QList<QRgb> colours; // a picture asked for at its own size
                std::vector<QRgb> line;
                bool begin(QSize canvas, const QList<QRgb> &table) override
                {
                    // Premultiplied once, so each row is only a table lookup for each pixel.
                    if (canvas == to) {
                        colours.clear();
                        for (const QRgb c : table)
                            colours.append(qPremultiply(c));
                        line.resize(std::size_t(canvas.width()));
                        return true;
                    }
                    // The scaler hands its wanted rows straight to `out` and keeps no picture.
                    scaler = std::make_unique<AreaScaler>(canvas, to, first, last, *out);
                    scaler->setColours(table);
                    return true;
                }
                bool row(int y, const uchar *indices) override
                {
                    if (scaler) {
                        scaler->addIndexedRow(indices);
                        // False once the last wanted row is out, which makes readGif stop reading.
                        return !scaler->isDone();
                    }
                    if (y >= first && y <= last) {
                        for (std::size_t x = 0; x < line.size(); ++x)
                            line[x] = colours[indices[x]];
                        (*out)(y, line.data());
                    }
                    // Reading stops after row `last`.
                    return y < last;
                }
            } into;
            into.to = size;
            into.first = first;
            into.last = last;
            into.out = &out;
            if (readGif(data, into)) return true;
        }
    }
    // The fallback holds the whole decoded picture; first and last are clamped to its rows.
    const QImage image = decode(path, size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return false;
    for (int y = std::max(0, first); y <= std::min(last, image.height() - 1); ++y)
        out(y, reinterpret_cast<const QRgb *>(image.constScanLine(y)));
    return true;
}

void PictureSource::prepare(QSize size) const
{
    // A decoding already pending or finished at this size is kept.
    if (size.isEmpty() || (m_ahead.isValid() && m_aheadSize == size)) return;
    drop();
    // drop has removed this picture from the list and discarded any earlier future, so the picture
    // is listed only once.
    m_ahead = decodeLater(m_path, size);
    m_aheadSize = size;
    waiting().push_back(this);
    if (waiting().size() > kMostWaiting) waiting().front()->drop();
}

QImage PictureSource::take(QSize size) const
{
    if (m_ahead.isValid() && m_aheadSize == size) {
        // Blocks the caller until the worker has finished.
        m_ahead.waitForFinished();
        QImage image = m_ahead.resultCount() > 0 ? m_ahead.takeResult() : QImage();
        drop();
        return image;
    }
    // No matching decoding waits, so the picture is decoded now on the caller's thread.
    return decode(m_path, size);
}

void PictureSource::drop() const
{
    // A future whose picture was taken is no longer valid, yet it is still on the list.
    auto &list = waiting();
    // Removes every entry for this object, so a destroyed source leaves no pointer on the list.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_ahead = QFuture<QImage>();
    m_aheadSize = QSize();
}

QFuture<QImage> decodeLater(const QString &path, QSize size)
{
    // Shared, so the promise lives on in the queued task after this function returns.
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    // Started before the task is queued, so the future shows as started even before a worker picks
    // it up.
    promise->start();
    QThreadPool::globalInstance()->start([promise, path, size] {
        // The result is added before finish(), so a waiting take finds it.
        promise->addResult(PictureSource::decode(path, size));
        promise->finish();
    });
    return future;
}

} // namespace zorvik::ui
