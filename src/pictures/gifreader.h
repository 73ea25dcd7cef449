#pragma once
// Reads the first picture of a GIF file into an 8-bit indexed image (one byte per pixel, its
// colours in the image's colour table): a quarter of the memory of the 32-bit image Qt's own
// reader makes, which matters for a picture stored much larger than it is shown.

#include <QByteArray>
#include <QImage>

namespace zorvik::ui {

// The first picture of `data` on its whole canvas (the part the picture does not cover is
// transparent), or a null image when `data` is not a GIF file, its canvas is larger than
// `maxPixels` or, above a megapixel, larger than the picture's data could ever draw. A file
// that ends early gives the rows read so far, the rest transparent.
QImage readGifIndexed(const QByteArray &data, qint64 maxPixels = 64LL * 1024 * 1024);

} // namespace zorvik::ui
