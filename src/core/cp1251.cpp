#include "cp1251.h"

#include <algorithm>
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

bool isLeftOutControl(char32_t character)
{
    if (character == U'\t' || character == U'\n' || character == U'\r') return false;
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

QString shownUnkept(char32_t character)
{
    static constexpr std::array<const char *, 32> kControlNames = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
    };
    auto code = [character] {
        return QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    };
    if (character < 0x20) return QString::fromLatin1(kControlNames[character]);
    if (character == 0x7F) return QStringLiteral("DEL");
    if (character >= 0x80 && character <= 0x9F) return code();
    if (character >= 0xD800 && character <= 0xDFFF)
        return QString(QChar(QChar::ReplacementCharacter));
    switch (QChar::category(character)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        // A mark left alone (on no letter it could join): shown on a dotted circle, and named.
        return QStringLiteral("\u25CC") + QString::fromUcs4(&character, 1) +
               QStringLiteral(" (диакритичен знак ") + code() + QLatin1Char(')');
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
        return code();
    default:
        return QString::fromUcs4(&character, 1);
    }
}

QByteArray toCp1251File(const QString &typed, UnkeptCharacters *unkept)
{
    const QString text = typed.normalized(QString::NormalizationForm_C);
    QByteArray out;
    out.reserve(text.size());
    auto note = [unkept](QStringList UnkeptCharacters::*list, char32_t character) {
        if (!unkept) return;
        const QString shown = shownUnkept(character);
        if (!((*unkept).*list).contains(shown)) ((*unkept).*list).append(shown);
    };
    // A sign written as a word stays a word of its own: a blank separates it from a letter, a
    // digit or another such word beside it ("αβ" is "alpha beta", "√z" is "sqrt z"), so that it
    // never joins what is around it into a new name. Signs written as notation ("^2", "<=")
    // stay as they are.
    auto isWordByte = [](char byte) {
        const QChar c = fromCp1251Byte(static_cast<unsigned char>(byte));
        return c.isLetterOrNumber() || c == QLatin1Char('_');
    };
    bool afterWord = false; // the last bytes written end a sign written as a word
    auto put = [&](const QByteArray &piece, bool sign) {
        const bool startsWord = isWordByte(piece.front());
        const bool startsLetter = sign && startsWord && !QChar::isDigit(piece.front());
        if (!out.isEmpty() && out.back() != ' ' && startsWord &&
            (afterWord || (startsLetter && isWordByte(out.back()))))
            out.append(' ');
        out.append(piece);
        afterWord = sign && QChar::isLetter(piece.back());
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t character = c.unicode();
        if (isLeftOutControl(character)) {
            note(&UnkeptCharacters::leftOut, character);
            continue;
        }
        const int code = cp1251Code(c);
        if (code >= 0) {
            put(QByteArray(1, char(code)), false);
            continue;
        }
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(c, text.at(i + 1));
            length = 2;
        }
        const QString written = transliteration(character);
        if (!written.isEmpty()) {
            put(written.toLatin1(), true);
            const bool inWords = std::all_of(written.cbegin(), written.cend(),
                                             [](QChar letter) { return letter.isLetter(); });
            if (unkept && inWords) {
                const QString shown = QString::fromUcs4(&character, 1) + QStringLiteral(" (") +
                                      written + QLatin1Char(')');
                if (!unkept->inWords.contains(shown)) unkept->inWords.append(shown);
            }
        } else {
            put(QByteArray(1, '?'), false);
            note(&UnkeptCharacters::replaced, character);
        }
        i += length - 1;
    }
    return out;
}

QString unkeptText(const UnkeptCharacters &unkept)
{
    int room = kShownUnkept;
    // Up to the room left, then the count of the rest.
    auto listed = [&room](const QStringList &characters, const QString &separator) {
        const qsizetype shown = std::min<qsizetype>(characters.size(), std::max(room, 1));
        room -= int(shown);
        QString text = characters.mid(0, shown).join(separator);
        const qsizetype rest = characters.size() - shown;
        if (rest > 0)
            text += QStringLiteral(" и още %1 %2")
                        .arg(rest)
                        .arg(rest == 1 ? QStringLiteral("знак") : QStringLiteral("знака"));
        return text;
    };
    QStringList lines;
    if (!unkept.replaced.isEmpty()) {
        lines << listed(unkept.replaced, QStringLiteral(" "));
        lines << QStringLiteral("На тяхно място е записан знакът „?“.");
    }
    if (!unkept.leftOut.isEmpty()) {
        lines << QStringLiteral("Управляващи знаци, пропуснати във файла: ") +
                     listed(unkept.leftOut, QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!unkept.inWords.isEmpty()) {
        lines << QStringLiteral("Знаци, записани с думи: ") +
                     listed(unkept.inWords, QStringLiteral(", ")) + QLatin1Char('.');
    }
    return lines.join(QStringLiteral("\r\n"));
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
