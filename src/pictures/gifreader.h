#pragma once
// Reads the first picture of a GIF file into an 8-bit indexed image (one byte per pixel, its
// colours in the image's colour table): a quarter of the memory of the 32-bit image Qt's own
// reader makes, which matters for a picture stored much larger than it is shown.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

namespace zorvik::ui {

// Takes a GIF file's first picture row by row, top to bottom, each row the whole canvas's width.
class GifRowSink
{
  public:
    virtual ~GifRowSink() = default;
    // The canvas's size and its colour table (256 colours), before the first row. False: the
    // picture is not wanted, and nothing more is read.
    virtual bool begin(QSize canvas, const QList<QRgb> &colours) = 0;
    // Canvas row `y`, one colour index a pixel. Every row comes once, in order, until the sink
    // answers false: it wants no further rows, and the reading stops there.
    virtual bool row(int y, const uchar *indices) = 0;
};

// Reads the first picture of `data` into `sink` as readGifIndexed reads it, holding one row of
// it at a time (the whole canvas only for an interlaced picture). False where readGifIndexed
// gives a null image, or when the sink refuses the picture.
bool readGif(const QByteArray &data, GifRowSink &sink, qint64 maxPixels = 64LL * 1024 * 1024);

// The first picture of `data` on its whole canvas (the part the picture does not cover is
// transparent), or a null image when `data` is not a GIF file, its canvas is larger than
// `maxPixels` or, above a megapixel, larger than the picture's data could ever draw. A file
// that ends early gives the rows read so far, the rest transparent.
QImage readGifIndexed(const QByteArray &data, qint64 maxPixels = 64LL * 1024 * 1024);

} // namespace zorvik::ui
