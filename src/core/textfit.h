#pragma once
// How large a window's texts are drawn when the window stands smaller than it was designed: a
// window shrunk to fit a small or scaled screen shrinks its texts in the same proportion, so that
// it looks as the designed window does, only smaller, and every caption still fits its control.
// A window at its design size or larger keeps its texts as chosen.

#include <QSize>

namespace zorvik::ui {

// Texts never shrink below this part of their chosen size: a window dragged smaller than a fifth
// of its design is not meant to be read, and its texts stay drawable.
constexpr double kSmallestTextFit = 0.2;

// The factor a window's texts take when it is shown at `shown` for a design of `design`: the
// smaller of the two sides' ratios, never above 1 nor below kSmallestTextFit. A design side of 0
// does not count (a window whose pages scroll down gives only its width); a window not sized yet
// (a side of 0 shown) keeps its texts.
double textFit(const QSize &shown, const QSize &design);

// The point size a text chosen at `points` is drawn at, under the zoom of the lesson's texts
// (percent of the chosen size; 100 for a text that does not follow the zoom) and a window's fit.
double shownPoints(double points, int zoomPercent, double fit);

// The height, in pixels, at which a list or text box placed at `height` shows only whole rows:
// `chrome` pixels of frame and scroll bar around what it shows, `lead` pixels before its first
// row, rows of `row` pixels each (a fraction where the text is scaled). The height snaps down to
// the most whole rows that fit, the last row's bottom rounded up to the next pixel. A box lower
// than one row grows down to show that row whole (a one-line box at a large zoom); rows of no
// height yet (an empty list) keep the height the box was placed at. A list whose long rows wrap
// onto further lines counts in rows of one line, `row`, and is at least high enough to show its
// `tallest` row whole: any row scrolled to the top is read whole.
int wholeRowsHeight(int height, int chrome, double lead, double row, double tallest = 0);

} // namespace zorvik::ui
