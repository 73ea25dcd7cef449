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
    static std::deque<const PictureSource *> list;
    return list;
}
constexpr std::size_t kMostWaiting = 4;

} // namespace

// For each new pixel along one side, the old pixels it covers and how much of each.
struct AreaScaler::Taps
{
    std::vector<int> first, count, offset;
    std::vector<float> weight;
};

AreaScaler::Taps AreaScaler::taps(int from, int to)
{
    Taps t;
    const double scale = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * scale, b = (i + 1) * scale;
        const int start = std::min(from - 1, int(a));
        const int end = std::clamp(int(std::ceil(b)), start + 1, from);
        t.first.push_back(start);
        t.count.push_back(end - start);
        t.offset.push_back(int(t.weight.size()));
        double sum = 0;
        for (int k = start; k < end; ++k)
            sum += std::max(0.0, std::min(b, k + 1.0) - std::max(a, double(k)));
        for (int k = start; k < end; ++k) {
            const double part = std::max(0.0, std::min(b, k + 1.0) - std::max(a, double(k)));
            t.weight.push_back(float(sum > 0 ? part / sum : 1.0 / (end - start)));
        }
    }
    return t;
}

AreaScaler::AreaScaler(QSize from, QSize to)
    : m_from(from), m_out(to, QImage::Format_ARGB32_Premultiplied), m_palette(256 * 4, 0.0f)
{
    if (from.isEmpty() || to.isEmpty() || m_out.isNull()) {
        m_out = QImage();
        return;
    }
    m_across = std::make_unique<Taps>(taps(from.width(), to.width()));
    m_down = std::make_unique<Taps>(taps(from.height(), to.height()));
    m_line.resize(std::size_t(to.width()) * 4);
}

AreaScaler::~AreaScaler() = default;

void AreaScaler::setColours(const QList<QRgb> &colours)
{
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

template <typename Pixel>
void AreaScaler::addRow(Pixel pixel)
{
    if (m_out.isNull() || m_next >= m_from.height()) return;
    const int width = m_out.width(), height = m_out.height();
    const Taps &across = *m_across, &down = *m_down;
    // Across: the new pixels of this row.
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
    // Down: into every new row it covers. The rows being summed are a run, opened as their
    // first old row comes and written out after their last.
    const int k = m_next++;
    while (m_opened < height && down.first[m_opened] <= k) {
        m_sums.emplace_back(std::size_t(width) * 4, 0.0f);
        ++m_opened;
    }
    for (int y = m_opened - int(m_sums.size()); y < m_opened; ++y) {
        const int tap = k - down.first[y];
        if (tap < 0 || tap >= down.count[y]) continue;
        const float wy = down.weight[down.offset[y] + tap];
        float *s = m_sums[std::size_t(y - (m_opened - int(m_sums.size())))].data();
        for (std::size_t i = 0; i < m_line.size(); i += 4) {
            s[i] += m_line[i] * wy, s[i + 1] += m_line[i + 1] * wy;
            s[i + 2] += m_line[i + 2] * wy, s[i + 3] += m_line[i + 3] * wy;
        }
    }
    while (!m_sums.empty()) {
        const int y = m_opened - int(m_sums.size());
        if (down.first[y] + down.count[y] - 1 > k) break;
        auto *target = reinterpret_cast<QRgb *>(m_out.scanLine(y));
        const float *s = m_sums.front().data();
        for (int x = 0; x < width; ++x, s += 4) {
            const auto channel = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
            const int a = channel(s[3]);
            target[x] = qRgba(std::min(channel(s[0]), a), std::min(channel(s[1]), a),
                              std::min(channel(s[2]), a), a);
        }
        m_sums.pop_front();
    }
}

void AreaScaler::addIndexedRow(const uchar *indices)
{
    addRow([&](int x) { return &m_palette[4 * std::size_t(indices[x])]; });
}

void AreaScaler::addPremultipliedRow(const QRgb *pixels)
{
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
    if (m_next < m_from.height()) return {}; // not every row came
    return std::move(m_out);
}

QImage areaScaled(const QImage &image, QSize size)
{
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
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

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
        const FileBytes file(path);
        const QByteArray &data = file.bytes();
        if (data.startsWith("GIF8")) {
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
                        if (canvas == to) {
                            same = QImage(canvas, QImage::Format_Indexed8);
                            same.setColorTable(colours);
                            return !same.isNull();
                        }
                        scaler = std::make_unique<AreaScaler>(canvas, to);
                        scaler->setColours(colours);
                        return true;
                    }
                    void row(int y, const uchar *indices) override
                    {
                        if (scaler)
                            scaler->addIndexedRow(indices);
                        else
                            std::memcpy(same.scanLine(y), indices, std::size_t(same.width()));
                    }
                } into;
                into.to = size;
                if (readGif(data, into)) return into.scaler ? into.scaler->take() : into.same;
            }
        }
    }
    // Other formats: their reader decodes straight to the size where it can (JPEG does).
    QImageReader reader(path);
    if (!size.isEmpty()) reader.setScaledSize(size);
    return reader.read();
}

void PictureSource::prepare(QSize size) const
{
    if (size.isEmpty() || (m_ahead.isValid() && m_aheadSize == size)) return;
    drop();
    m_ahead = decodeLater(m_path, size);
    m_aheadSize = size;
    waiting().push_back(this);
    if (waiting().size() > kMostWaiting) waiting().front()->drop();
}

QImage PictureSource::take(QSize size) const
{
    if (m_ahead.isValid() && m_aheadSize == size) {
        m_ahead.waitForFinished();
        QImage image = m_ahead.resultCount() > 0 ? m_ahead.takeResult() : QImage();
        drop();
        return image;
    }
    return decode(m_path, size);
}

void PictureSource::drop() const
{
    // A future whose picture was taken is no longer valid, yet it is still on the list.
    auto &list = waiting();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_ahead = QFuture<QImage>();
    m_aheadSize = QSize();
}

QFuture<QImage> decodeLater(const QString &path, QSize size)
{
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, path, size] {
        promise->addResult(PictureSource::decode(path, size));
        promise->finish();
    });
    return future;
}

} // namespace zorvik::ui
