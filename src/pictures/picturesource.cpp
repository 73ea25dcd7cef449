#include "picturesource.h"

#include "gifreader.h"

#include <QFile>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>

#include <malloc.h>

#include <algorithm>
#include <cmath>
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

// For each new pixel along one side, the old pixels it covers and how much of each.
struct Taps
{
    std::vector<int> first, count, offset;
    std::vector<float> weight;
};

Taps taps(int from, int to)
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

} // namespace

QImage areaScaled(const QImage &image, QSize size)
{
    if (image.isNull() || size.isEmpty()) return {};
    const bool indexed = image.format() == QImage::Format_Indexed8;
    // Other formats are read as premultiplied 32-bit pixels, one row at a time.
    const QImage source =
        indexed ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<float> palette(256 * 4, 0.0f);
    if (indexed) {
        const QList<QRgb> colours = image.colorTable();
        for (int i = 0; i < colours.size() && i < 256; ++i) {
            const QRgb c = colours[i];
            const float a = float(qAlpha(c)) / 255.0f;
            palette[4 * i] = float(qRed(c)) * a;
            palette[4 * i + 1] = float(qGreen(c)) * a;
            palette[4 * i + 2] = float(qBlue(c)) * a;
            palette[4 * i + 3] = float(qAlpha(c));
        }
    }
    const int width = size.width(), height = size.height();
    const Taps across = taps(source.width(), width), down = taps(source.height(), height);
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return {};
    std::vector<float> row(std::size_t(width) * 4), sum(std::size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int k = 0; k < down.count[y]; ++k) {
            const float wy = down.weight[down.offset[y] + k];
            const uchar *line = source.constScanLine(down.first[y] + k);
            for (int x = 0; x < width; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int j = 0; j < across.count[x]; ++j) {
                    const float wx = across.weight[across.offset[x] + j];
                    const int sx = across.first[x] + j;
                    if (indexed) {
                        const float *c = &palette[4 * line[sx]];
                        r += c[0] * wx, g += c[1] * wx, b += c[2] * wx, a += c[3] * wx;
                    } else {
                        const QRgb c = reinterpret_cast<const QRgb *>(line)[sx];
                        r += float(qRed(c)) * wx, g += float(qGreen(c)) * wx;
                        b += float(qBlue(c)) * wx, a += float(qAlpha(c)) * wx;
                    }
                }
                float *s = &sum[4 * std::size_t(x)];
                s[0] += r * wy, s[1] += g * wy, s[2] += b * wy, s[3] += a * wy;
            }
        }
        auto *target = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float *s = &sum[4 * std::size_t(x)];
            const auto channel = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
            const int a = channel(s[3]);
            target[x] = qRgba(std::min(channel(s[0]), a), std::min(channel(s[1]), a),
                              std::min(channel(s[2]), a), a);
        }
    }
    return out;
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
    }
    return m_pixels;
}

QImage PictureSource::decode(const QString &path, QSize size)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.peek(4) == "GIF8") {
        const QImage indexed = readGifIndexed(file.readAll());
        if (!indexed.isNull())
            return size.isEmpty() || size == indexed.size() ? indexed : areaScaled(indexed, size);
    }
    file.close();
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
        QImage image = m_ahead.result();
        drop();
        return image;
    }
    return decode(m_path, size);
}

void PictureSource::drop() const
{
    if (!m_ahead.isValid()) return;
    m_ahead = QFuture<QImage>();
    m_aheadSize = QSize();
    auto &list = waiting();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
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
