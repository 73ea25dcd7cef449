#include "gifreader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace zorvik::ui {

namespace {

class Bytes
{
  public:
    explicit Bytes(const QByteArray &data) : m_data(data) {}
    bool has(qsizetype n) const { return m_at + n <= m_data.size(); }
    qsizetype left() const { return m_data.size() - m_at; }
    int byte() { return has(1) ? uchar(m_data[m_at++]) : -1; }
    int word()
    {
        if (!has(2)) return -1;
        const int value = uchar(m_data[m_at]) | uchar(m_data[m_at + 1]) << 8;
        m_at += 2;
        return value;
    }
    const uchar *take(qsizetype n)
    {
        if (!has(n)) return nullptr;
        const auto *p = reinterpret_cast<const uchar *>(m_data.constData() + m_at);
        m_at += n;
        return p;
    }
    // Skips a chain of sub-blocks (each a length byte and that many bytes, ended by 0).
    bool skipBlocks()
    {
        for (int n = byte(); n > 0; n = byte())
            if (!take(n)) return false;
        return true;
    }

  private:
    const QByteArray &m_data;
    qsizetype m_at = 0;
};

// The LZW-coded picture data, read from its chain of sub-blocks, bit by bit.
class CodeStream
{
  public:
    explicit CodeStream(Bytes &in) : m_in(in) {}
    // The next code of `width` bits, or -1 at the end of the data.
    int next(int width)
    {
        while (m_bits < width) {
            if (m_left == 0) {
                const int n = m_in.byte();
                if (n <= 0) return -1;
                m_block = m_in.take(n);
                if (!m_block) return -1;
                m_left = n;
            }
            m_buffer |= quint32(*m_block++) << m_bits;
            --m_left;
            m_bits += 8;
        }
        const int code = int(m_buffer & ((1u << width) - 1));
        m_buffer >>= width;
        m_bits -= width;
        return code;
    }

  private:
    Bytes &m_in;
    const uchar *m_block = nullptr;
    int m_left = 0;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

// The most pixels `bytes` of LZW data could draw: each code at least `minimum` + 1 bits, and
// the k-th code after a clear at most k pixels (every new string one longer than one before
// it), never more than the 4096 of a full table.
qint64 mostPixels(qint64 bytes, int minimum)
{
    const qint64 codes = bytes * 8 / (minimum + 1), full = 4096;
    if (codes <= full) return codes * (codes + 1) / 2;
    return full * (full + 1) / 2 + (codes - full) * full;
}

void readColours(const uchar *table, int count, QList<QRgb> &colours)
{
    colours.resize(256, qRgb(0, 0, 0));
    for (int i = 0; i < count; ++i)
        colours[i] = qRgb(table[3 * i], table[3 * i + 1], table[3 * i + 2]);
}

} // namespace

bool readGif(const QByteArray &data, GifRowSink &sink, qint64 maxPixels)
{
    Bytes in(data);
    const uchar *signature = in.take(6);
    if (!signature ||
        (std::memcmp(signature, "GIF87a", 6) != 0 && std::memcmp(signature, "GIF89a", 6) != 0))
        return false;
    const int width = in.word(), height = in.word(), flags = in.byte();
    in.byte(); // the background colour: a first picture's uncovered part is transparent
    if (in.byte() < 0 || width <= 0 || height <= 0 || qint64(width) * height > maxPixels)
        return false;
    QList<QRgb> global;
    if (flags & 0x80) {
        const int count = 2 << (flags & 7);
        const uchar *table = in.take(3 * count);
        if (!table) return false;
        readColours(table, count, global);
    }

    int transparent = -1;
    for (;;) {
        const int block = in.byte();
        if (block == 0x21) { // an extension
            const int label = in.byte();
            if (label == 0xF9) { // graphic control: the transparent colour
                const int size = in.byte();
                const uchar *control = size >= 4 ? in.take(size) : nullptr;
                if (!control) return false;
                transparent = (control[0] & 1) ? control[3] : -1;
            }
            if (!in.skipBlocks()) return false;
            continue;
        }
        if (block != 0x2C) return false; // the end, or not a GIF block: no picture
        const int left = in.word(), top = in.word(), w = in.word(), h = in.word();
        const int frameFlags = in.byte();
        if (frameFlags < 0) return false;
        QList<QRgb> colours = global;
        if (frameFlags & 0x80) {
            const int count = 2 << (frameFlags & 7);
            const uchar *table = in.take(3 * count);
            if (!table) return false;
            readColours(table, count, colours);
        }
        if (colours.isEmpty()) colours.resize(256, qRgb(0, 0, 0));
        // The canvas outside the picture is transparent: the transparent colour, or else
        // index 255 (a picture of 256 colours that leaves part of its canvas bare loses that
        // one colour to transparency).
        const bool covers = left == 0 && top == 0 && w >= width && h >= height;
        const int clear = transparent >= 0 ? transparent : 255;
        if (transparent >= 0 || !covers) colours[clear] = qRgba(0, 0, 0, 0);
        // A large canvas is made only when the bytes left could draw that much: a header of a
        // few bytes that names a giant canvas gets nothing. A small one (a megapixel, one MiB)
        // is made in any case, so that a file cut short still shows the rows it holds.
        const int minimum = in.byte();
        constexpr qint64 kSmallCanvas = 1024 * 1024;
        if (minimum < 1 || minimum > 11 ||
            qint64(width) * height > std::max(kSmallCanvas, mostPixels(in.left(), minimum)))
            return false;
        if (!sink.begin(QSize(width, height), colours)) return false;
        const bool interlaced = frameFlags & 0x40;
        // Rows come in the file's order: one canvas row is held while a picture that is not
        // interlaced is read, the whole canvas while an interlaced one is (its rows come in
        // four passes). The canvas outside the picture, and what a file cut short never
        // drew, is the clear colour.
        std::vector<uchar> canvas(std::size_t(width) * (interlaced ? height : 1), uchar(clear));
        int handed = 0;                       // the canvas rows given to the sink so far
        bool wanted = true;                   // the sink wants further rows
        const auto handOver = [&](int upTo) { // the rows before `upTo`
            for (; wanted && handed < std::min(upTo, height); ++handed) {
                if (interlaced) {
                    wanted = sink.row(handed, &canvas[std::size_t(handed) * width]);
                } else {
                    wanted = sink.row(handed, canvas.data());
                    std::fill(canvas.begin(), canvas.end(), uchar(clear));
                }
            }
        };
        if (!interlaced) handOver(top);

        CodeStream codes(in);
        const int clearCode = 1 << minimum, endCode = clearCode + 1;
        std::vector<quint16> prefix(4096);
        std::vector<uchar> suffix(4096), stack(4097);
        int codeWidth = minimum + 1, nextCode = endCode + 1, previous = -1;
        uchar first = 0;
        int x = 0, row = 0, pass = 0;
        static constexpr std::array<int, 4> passStart = {0, 4, 2, 1}, passStep = {8, 8, 4, 2};
        const int rows = h;
        const auto put = [&](uchar index) {
            if (row >= rows) return;
            const int px = left + x, py = top + row;
            if (px < width && py < height)
                canvas[interlaced ? std::size_t(py) * width + px : std::size_t(px)] = index;
            if (++x == w) {
                x = 0;
                if (!interlaced) {
                    ++row;
                    handOver(top + row);
                } else {
                    row += passStep[pass];
                    while (row >= rows && pass < 3) {
                        ++pass;
                        row = passStart[pass];
                    }
                }
            }
        };
        while (wanted && w > 0 && h > 0) {
            const int code = codes.next(codeWidth);
            if (code < 0 || code == endCode) break;
            if (code == clearCode) {
                codeWidth = minimum + 1;
                nextCode = endCode + 1;
                previous = -1;
                continue;
            }
            if (previous < 0) {
                if (code >= clearCode) break; // a first code must be a colour
                first = uchar(code);
                put(first);
                previous = code;
                continue;
            }
            int depth = 0, c = code;
            if (code >= nextCode) {
                if (code > nextCode) break; // corrupt
                stack[depth++] = first;
                c = previous;
            }
            bool corrupt = false;
            while (c >= clearCode) {
                if (c >= nextCode || depth >= 4096) {
                    corrupt = true;
                    break;
                }
                stack[depth++] = suffix[c];
                c = prefix[c];
            }
            if (corrupt) break;
            first = uchar(c);
            stack[depth++] = first;
            while (depth > 0)
                put(stack[--depth]);
            if (nextCode < 4096) {
                prefix[nextCode] = quint16(previous);
                suffix[nextCode] = first;
                ++nextCode;
                if (nextCode == (1 << codeWidth) && codeWidth < 12) ++codeWidth;
            }
            previous = code;
            if (row >= rows) break;
        }
        // The row being read when the data ended, then the rest of the canvas, clear.
        handOver(height);
        return true;
    }
}

QImage readGifIndexed(const QByteArray &data, qint64 maxPixels)
{
    struct IntoImage : GifRowSink
    {
        QImage image;
        bool begin(QSize canvas, const QList<QRgb> &colours) override
        {
            image = QImage(canvas, QImage::Format_Indexed8);
            if (image.isNull()) return false;
            image.setColorTable(colours);
            return true;
        }
        bool row(int y, const uchar *indices) override
        {
            std::memcpy(image.scanLine(y), indices, std::size_t(image.width()));
            return true;
        }
    } into;
    return readGif(data, into, maxPixels) ? into.image : QImage();
}

} // namespace zorvik::ui
