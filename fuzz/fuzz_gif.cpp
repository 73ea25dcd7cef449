// The GIF reader on any bytes: it never reads past them, never allocates past what they give it
// reason to, and what it gives back is either nothing or an indexed picture of the size its
// header names, within the limit it was given.

#include "fuzzcheck.h"
#include "pictures/gifreader.h"

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace zorvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A copy of exactly `size` bytes, so the sanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The lesson's own limit (3000 x 3000) and a small one, so refusing is exercised too.
    for (const qint64 limit : {qint64(3000) * 3000, qint64(4096)}) {
        const QImage image = ui::readGifIndexed(bytes, limit);
        if (image.isNull()) continue;
        FUZZ_REQUIRE(size >= 13);
        FUZZ_REQUIRE(image.format() == QImage::Format_Indexed8);
        FUZZ_REQUIRE(image.width() == (data[6] | data[7] << 8));
        FUZZ_REQUIRE(image.height() == (data[8] | data[9] << 8));
        FUZZ_REQUIRE(qint64(image.width()) * image.height() <= limit);
        FUZZ_REQUIRE(image.colorCount() == 256);
        // No code is shorter than 2 bits nor draws more than 4096 pixels: a canvas larger than
        // that is one the bytes could never fill, made only up to a megapixel (a file cut
        // short keeps its rows).
        FUZZ_REQUIRE(qint64(image.width()) * image.height() <=
                     std::max(qint64(1024) * 1024, qint64(size) * 4 * 4096));
    }
    return 0;
}
