#pragma once
// Line breaks as the lesson keeps them: CR LF in every stored and written text. The crossings
// into and out of text widgets are in linebreaks.h.

#include <QString>

namespace zorvik::ui {

// A stored text as a text field shows it: each CR LF (or lone CR) becomes a line break.
QString displayText(const QString &text);

// Every line break as CR LF: LF alone becomes CR LF, a CR LF already there stays.
QString toCrLf(const QString &text);

} // namespace zorvik::ui
