#pragma once
// Task lines may be stored scrambled so that they cannot be read straight from the lesson data.
// A scrambled line is one marker character (ignored) followed by the encoded text written
// backwards; encoded character i is the Windows-1251 code of plain character i combined by
// exclusive or with the key kScrambleOffset + (i modulo kScramblePeriod).

#include "content/lessonstate.h"

#include <QChar>
#include <QString>

namespace zorvik::tasks {

// The two numbers of the key sequence, shared by the decoder and the scrambling tool.
constexpr int kScrambleOffset = 100;
constexpr int kScramblePeriod = 7;
static_assert(kScrambleOffset + kScramblePeriod - 1 < 256, "a key must fit one byte");

// The key byte for plain character i, counted from 1.
constexpr int scrambleKey(int position)
{
    return kScrambleOffset + position % kScramblePeriod;
}

// The plain text of a stored line. With scrambled false the line comes back unchanged. With
// scrambled true: an empty line (no marker) gives the empty text; a decoded code without a
// Windows-1251 character (0x98), and a stored character without a code, give "?".
QString Fn_Decrypt(const QString &line, bool scrambled);
// The same, with switch 31 of the lesson telling whether its lines are scrambled.
QString Fn_Decrypt(const QString &line, const content::LessonState &state);

// The stored form of a plain line: the marker, then the encoded text backwards. A plain
// character without a Windows-1251 code is encoded as "?". The encoded byte 0x98 (no
// character in the code page) is written as U+FFFD, as fromCp1251Byte() reads that byte back.
QString encryptLine(const QString &plain, QChar marker = QLatin1Char('~'));

} // namespace zorvik::tasks
