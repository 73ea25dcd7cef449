#pragma once
// Windows-1251 (Cyrillic) at the byte boundaries: configuration text, saved files, report.

#include <QByteArray>
#include <QString>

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

// Text for a file the lesson writes (saved tasks, the exit report): a character with a code is
// its byte, one without a code its transliteration, and any other "?". The characters written
// as "?" are listed once each, in the order they first occur, in *unkept when asked.
QByteArray toCp1251File(const QString &text, QString *unkept = nullptr);

} // namespace zorvik::ui
