#pragma once
// A stored picture, decoded at the size it is asked for: a picture stored much larger than it is
// shown costs the memory of what is shown. Widget-free: the lesson's stores hold these, and the
// labels that show them decode through them.

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zorvik::ui {

// A picture file, decoded on demand at the size asked for.
class PictureSource
{
  public:
    // `pixelRatio`: the file's pixels for each logical pixel of the picture's design size (a
    // file drawn at twice its design resolution: 2).
    explicit PictureSource(QString path, int pixelRatio = 1);
    virtual ~PictureSource();
    PictureSource(const PictureSource &) = delete;
    PictureSource &operator=(const PictureSource &) = delete;

    const QString &path() const { return m_path; }
    // The file's size in pixels (read from its header; empty when it cannot be read).
    QSize pixelSize() const;
    int pixelRatio() const { return m_ratio; }
    // The design size in logical pixels: pixelSize() / pixelRatio().
    QSize designSize() const { return pixelSize() / m_ratio; }

    // The picture decoded at `size` pixels (its own size when `size` is not valid); a GIF file
    // is decoded with one byte per pixel and scaled by averaging the pixels each new pixel
    // covers. May be called on any thread.
    static QImage decode(const QString &path, QSize size);

    // Rows first … last of the picture decoded at `size`, each handed to `out` as soon as it is
    // ready (premultiplied 32-bit pixels) and kept nowhere; a GIF file is read no further than
    // its last row needs. False when the file cannot be read as a picture.
    static bool decodeRows(const QString &path, QSize size, int first, int last,
                           const std::function<void(int y, const QRgb *row)> &out);

    // Starts decoding the picture at `size` on a worker thread, so that its showing at that
    // size finds it decoded. At most a few pictures wait decoded ahead; the oldest is dropped.
    void prepare(QSize size) const;
    // Whether a decoding ahead waits to be shown.
    bool isPrepared() const { return m_ahead.isValid(); }
    // The picture at `size`: the one decoded ahead at that size (waited for, then no longer
    // kept here), or decoded now.
    QImage take(QSize size) const;

  private:
    void drop() const;

    QString m_path;
    int m_ratio;
    mutable QSize m_pixels;
    mutable QFuture<QImage> m_ahead;
    mutable QSize m_aheadSize;
};

// Decodes the picture file at `size` (PictureSource::decode) on a worker thread.
QFuture<QImage> decodeLater(const QString &path, QSize size);

using SharedPictureSource = std::shared_ptr<const PictureSource>;

// Pixel buffers (a decoded picture, a window's backing store) are large: from this call on each
// large allocation is mapped on its own and given back to the system when it is freed. Left to
// itself the C library raises that threshold after the first such buffer is freed, and later
// buffers come from its heap, which stays resident after they are freed: over a lesson of
// pictures, windows and sizes that grew the program by several MiB. The worker threads share
// the one heap.
void returnLargeBuffers();

// Scales a picture to a new size as its rows come, top to bottom: each new pixel is the average
// of the old pixels it covers. Only the new picture and the few new rows being summed are held,
// never the whole old picture; handing its rows out, not even the new picture.
class AreaScaler
{
  public:
    // A new row, premultiplied 32-bit pixels, valid during the call.
    using RowOut = std::function<void(int y, const QRgb *row)>;

    // Keeps the new picture (take()).
    AreaScaler(QSize from, QSize to);
    // Hands new rows firstWanted … lastWanted to `out`, each as soon as it is complete, and keeps
    // nothing; the other rows are not worked out.
    AreaScaler(QSize from, QSize to, int firstWanted, int lastWanted, RowOut out);
    ~AreaScaler();
    AreaScaler(const AreaScaler &) = delete;
    AreaScaler &operator=(const AreaScaler &) = delete;

    // The colours of the rows given as colour indices.
    void setColours(const QList<QRgb> &colours);
    // The next old row, as colour indices or as premultiplied 32-bit pixels.
    void addIndexedRow(const uchar *indices);
    void addPremultipliedRow(const QRgb *pixels);
    // Whether every wanted new row is out: further old rows change nothing.
    bool isDone() const;
    // The new picture (premultiplied 32-bit) once every old row has come; else null.
    QImage take();

  private:
    struct Taps;
    static Taps taps(int from, int to);
    void begin();
    template <typename Pixel> void addRow(Pixel pixel);
    void write(int y, const float *sums);

    QSize m_from, m_to;
    QImage m_out;
    std::vector<float> m_palette;
    std::unique_ptr<Taps> m_across, m_down;
    std::vector<float> m_line;             // the row being added, scaled across
    std::deque<std::vector<float>> m_sums; // the new rows being summed, the first one first
    RowOut m_rowOut;
    std::vector<QRgb> m_outRow;
    int m_firstWanted = 0, m_lastWanted = -1;
    int m_next = 0;    // the next old row
    int m_opened = 0;  // the new rows begun so far
    int m_written = 0; // the new rows before this one are out
};

// `image` scaled to `size` by averaging, for each new pixel, the pixels it covers (any format;
// premultiplied 32-bit result).
QImage areaScaled(const QImage &image, QSize size);

} // namespace zorvik::ui
