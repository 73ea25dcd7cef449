#pragma once
// Windows-1251 (Cyrillic) at the byte boundaries: configuration text, saved files, report.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorvik::ui {

// The character of a Windows-1251 byte; the one unassigned byte (0x98) gives U+FFFD.
QChar fromCp1251Byte(unsigned char byte);

// The Windows-1251 byte of a character, or -1 when the code page has none.
int cp1251Code(QChar c);

// Text to bytes; every character without a code is written as "?" and nothing else is lost.
QByteArray toCp1251(const QString &text);

QString fromCp1251(const QByteArray &bytes);

// The lesson's own notation for a character that has no code ("^2" for "²", "<=" for "≤",
// "alpha" for "α", "Delta" for "Δ"); empty when there is none or the character has a code.
QString transliteration(char32_t character);

// The characters a file could not keep, each once, in the order they first occur, each shown
// readably (see shownUnkept()): `replaced` were written as "?"; `leftOut` are control
// characters, which are not written at all. `inWords` are the signs written as words, each
// with its word ("α (alpha)", "√ (sqrt)"): kept, but worth telling.
struct UnkeptCharacters
{
    QStringList replaced;
    QStringList leftOut;
    QStringList inWords;
    // Nothing was lost (signs written as words may have been).
    bool isEmpty() const { return replaced.isEmpty() && leftOut.isEmpty(); }
    // Nothing to tell at all.
    bool nothingToTell() const { return isEmpty() && inWords.isEmpty(); }
};

// Whether a character is a control character that a file never receives: C0 controls other
// than tab, line feed and carriage return, DEL, and the C1 controls.
bool isLeftOutControl(char32_t character);

// A character as a message names it: itself when it can be seen; a control character by its
// name ("NUL", "ESC", "DEL", else "U+0085"); a combining mark on a dotted circle with its
// description; an invisible format or space character by its code; a lone surrogate as the
// replacement character.
QString shownUnkept(char32_t character);

// Text for a file the lesson writes (saved tasks, the exit report). The text is first brought
// to its composed form (NFC), so that a letter typed as a base letter and combining marks
// ("и" + breve) is the letter of the code page ("й"). Then a character with a code is its
// byte, one without a code its transliteration, a control character nothing, and any other
// "?". A transliteration that begins or ends with a letter is kept apart by a blank from a
// letter, a digit or "_" beside it ("2πr" is "2 pi r"); the others ("^2", "<=") are written as
// they are. The characters not kept, and the signs written as words, go to *unkept when asked.
QByteArray toCp1251File(const QString &text, UnkeptCharacters *unkept = nullptr);

// The lines of a message that lists characters not kept: the replaced ones and what was put
// in their place, then the control characters left out, then the signs written as words. At most
// kShownUnkept are named in all; the rest of a list is counted ("и още 5 знака"), so the message
// fits on any screen.
constexpr int kShownUnkept = 12;
QString unkeptText(const UnkeptCharacters &unkept);

} // namespace zorvik::ui
