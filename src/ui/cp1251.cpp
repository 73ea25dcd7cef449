#include "cp1251.h"

#include <array>

namespace zorvik::ui {
namespace {

// Upper half of the code page, 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

struct Notation
{
    char32_t character;
    const char *written;
};

// Mathematical signs as the lesson's texts write them, and the Greek letters by their names
// (π among them, as "pi").
// (The middle dot U+00B7 has a code of its own and keeps it.)
constexpr std::array<Notation, 14> kSigns = {{
    {U'²', "^2"},
    {U'³', "^3"},
    {U'≤', "<="},
    {U'≥', ">="},
    {U'≠', "<>"},
    {U'×', "*"},
    {U'⋅', "*"},
    {U'÷', "/"},
    {U'−', "-"},
    {U'√', "sqrt"},
    {U'→', "->"},
    {U'←', "<-"},
    {U'⇒', "=>"},
    {U'∞', "oo"},
}};

// The small letters α..ω (U+03B1..U+03C9) in order, the final ς at its place; the capitals
// Α..Ω (U+0391..U+03A9) are the same names with a capital first letter, U+03A2 having none.
constexpr std::array<const char *, 25> kGreek = {
    "alpha", "beta",   "gamma",   "delta", "epsilon", "zeta",    "eta",   "theta", "iota",
    "kappa", "lambda", "mu",      "nu",    "xi",      "omicron", "pi",    "rho",   "sigma",
    "sigma", "tau",    "upsilon", "phi",   "chi",     "psi",     "omega",
};

} // namespace

QChar fromCp1251Byte(unsigned char byte)
{
    if (byte < 0x80) return QChar(byte);
    if (byte >= 0xC0) return QChar(char16_t(0x0410 + (byte - 0xC0)));
    return QChar(kHigh[byte - 0x80]);
}

int cp1251Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) return u;
    if (u >= 0x0410 && u <= 0x044F) return 0xC0 + (u - 0x0410);
    if (u == 0xFFFD) return -1;
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u) return int(0x80 + i);
    }
    return -1;
}

QByteArray toCp1251(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character beyond the basic plane: one "?"
        const int code = cp1251Code(c);
        out.append(code < 0 ? '?' : char(code));
    }
    return out;
}

QString transliteration(char32_t character)
{
    if (character <= 0xFFFF && cp1251Code(QChar(char16_t(character))) >= 0) return QString();
    for (const Notation &n : kSigns) {
        if (n.character == character) return QString::fromLatin1(n.written);
    }
    if (character >= 0x03B1 && character <= 0x03C9)
        return QString::fromLatin1(kGreek[character - 0x03B1]);
    if (character >= 0x0391 && character <= 0x03A9 && character != 0x03A2) {
        QString capital = QString::fromLatin1(kGreek[character - 0x0391]);
        capital[0] = capital[0].toUpper();
        return capital;
    }
    return QString();
}

QByteArray toCp1251File(const QString &text, QString *unkept)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int code = cp1251Code(c);
        if (code >= 0) {
            out.append(char(code));
            continue;
        }
        char32_t character = c.unicode();
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(c, text.at(i + 1));
            length = 2;
        }
        const QString written = transliteration(character);
        if (!written.isEmpty()) {
            out.append(written.toLatin1());
        } else {
            out.append('?');
            // A lone surrogate cannot be shown: it is named by the replacement character.
            const QString shown = c.isSurrogate() && length == 1
                                      ? QString(QChar(QChar::ReplacementCharacter))
                                      : text.mid(i, length);
            if (unkept && !unkept->contains(shown)) unkept->append(shown);
        }
        i += length - 1;
    }
    return out;
}

QString fromCp1251(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out.append(fromCp1251Byte(static_cast<unsigned char>(b)));
    return out;
}

} // namespace zorvik::ui
