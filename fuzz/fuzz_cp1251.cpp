// The Windows-1251 boundary of typed text, the input read as UTF-16 code units (so unpaired
// surrogates and characters beyond the basic plane occur): every character becomes exactly one
// byte, an unmappable one exactly one "?", and text made only of mappable characters comes back
// unchanged. The byte side too: bytes read and written again are the same bytes.

#include "core/cp1251.h"
#include "fuzzcheck.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

using namespace zorvik;

namespace {

// The bytes of one character (a code point, or one unpaired surrogate) written alone.
QByteArray alone(const QString &character)
{
    const QByteArray bytes = ui::toCp1251(character);
    FUZZ_REQUIRE(bytes.size() == 1);
    if (bytes[0] != '?') // mappable: it reads back as itself
        FUZZ_REQUIRE(ui::fromCp1251(bytes) == character);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));

    // Character by character: the whole text writes as its characters written alone, so every
    // unmappable character is one "?" and nothing else is lost or added.
    QByteArray expected;
    QString mappable;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            length = 2;
        const QString character = text.mid(i, length);
        const QByteArray b = alone(character);
        expected += b;
        if (b[0] != '?' || character == QLatin1String("?")) mappable += character;
        i += length - 1;
    }
    const QByteArray written = ui::toCp1251(text);
    FUZZ_REQUIRE(written == expected);
    FUZZ_REQUIRE(written.size() == qsizetype(text.toUcs4().size()));

    // Mappable text round-trips exactly.
    FUZZ_REQUIRE(ui::fromCp1251(ui::toCp1251(mappable)) == mappable);

    // Bytes read and written again: all the same, but the one unassigned byte (0x98).
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray again = ui::toCp1251(ui::fromCp1251(bytes));
    FUZZ_REQUIRE(again.size() == bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        FUZZ_REQUIRE(again[i] == (static_cast<unsigned char>(bytes[i]) == 0x98 ? '?' : bytes[i]));
    return 0;
}
