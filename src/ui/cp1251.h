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

} // namespace zorvik::ui
