#include "decrypt.h"

#include "core/cp1251.h"

#include <algorithm>

namespace zorvik::tasks {
namespace {

constexpr int kUnassignedByte = 0x98;

// The byte a stored character stands for: its Windows-1251 code, or 0x98 for the characters
// that carry that unassigned byte through text (U+FFFD as decoded, U+0098 as Latin-1).
int storedByte(QChar c)
{
    const int code = ui::cp1251Code(c);
    if (code >= 0) return code;
    if (c.unicode() == 0xFFFD || c.unicode() == kUnassignedByte) return kUnassignedByte;
    return -1;
}

} // namespace

QString Fn_Decrypt(const QString &line, bool scrambled)
{
    if (!scrambled || line.isEmpty()) return scrambled ? QString() : line;
    // The marker is the first stored character; the rest read backwards is the encoded text.
    QString out;
    out.reserve(line.size() - 1);
    int counter = 0;
    for (qsizetype i = line.size() - 1; i >= 1; --i) {
        counter = (counter + 1) % kScramblePeriod;
        const int key = counter + kScrambleOffset;
        const int code = storedByte(line.at(i));
        const int plain = code < 0 ? -1 : (code ^ key);
        if (plain < 0 || plain == kUnassignedByte)
            out.append(QLatin1Char('?'));
        else
            out.append(ui::fromCp1251Byte(static_cast<unsigned char>(plain)));
    }
    return out;
}

QString Fn_Decrypt(const QString &line, const content::LessonState &state)
{
    return Fn_Decrypt(line, state.switchOn(content::Switch::ScrambledTexts));
}

QString encryptLine(const QString &plain, QChar marker)
{
    QString encoded;
    encoded.reserve(plain.size());
    int position = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        QChar c = plain.at(i);
        if (c.isHighSurrogate() && i + 1 < plain.size() && plain.at(i + 1).isLowSurrogate())
            ++i; // one character beyond the basic plane: one "?"
        int code = ui::cp1251Code(c);
        if (code < 0) code = '?';
        ++position;
        encoded.append(
            ui::fromCp1251Byte(static_cast<unsigned char>(code ^ scrambleKey(position))));
    }
    std::reverse(encoded.begin(), encoded.end());
    return QString(marker) + encoded;
}

} // namespace zorvik::tasks
