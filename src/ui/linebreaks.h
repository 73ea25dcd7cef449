#pragma once
// Line breaks in text widgets: the lesson keeps CR LF in every stored and written text (crlf.h);
// text widgets keep paragraphs. These are the two crossings.

#include "core/crlf.h"

#include <QString>

class QPlainTextEdit;

namespace zorvik::ui {

// Puts a stored text into a text field, as displayText() shows it, with the caret at the start
// of the first line that has text: a text that begins with a line break is read from its first
// words, not from the empty line above them.
void showFieldText(QPlainTextEdit *field, const QString &text);

// Puts a stored text into a read-only box so that the box shows it from its first line with
// text: the empty lines before that line stay in the text but take no room. The caret is at the
// first line with text, as showFieldText() puts it. With revealLast the box (on screen) scrolls
// as far as needed for its last line to be seen whole, keeping the lines above it where there is
// room (a heading over the line that matters).
void showBoxText(QPlainTextEdit *box, const QString &text, bool revealLast = false);

// What a text field holds, with every line break (paragraph or line separator) as CR LF.
QString fieldText(const QPlainTextEdit *field);

} // namespace zorvik::ui
