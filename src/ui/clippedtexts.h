#pragma once
// Texts that a window does not show whole: a label or button narrower or lower than its text, a
// menu bar that hides commands behind its » button, a text that runs past the edge of the area
// that shows it (a page's scroll bar). What a screenshot shows as a clipped caption, in words.

#include <QStringList>

class QWidget;

namespace zorvik::ui {

// One line per clipped text among the window's shown controls: where, which text, and how much
// room it has against what it needs. Empty when every text fits.
QStringList clippedTexts(const QWidget *window);

// With ZORVIK_REPORT_CLIPPED set in the environment, each window of the program writes its
// clipped texts to standard error a moment after it or one of its parts is shown (once per line);
// the screenshot test of the scaled screens reads them. Otherwise nothing happens.
void reportClippedTextsOnRequest();

} // namespace zorvik::ui
