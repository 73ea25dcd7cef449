#pragma once
// Lists and text boxes that show whole rows: a box placed at some height shows as many whole
// rows (or lines) as fit in it and no half row under them. Its height snaps down to those rows
// (textfit.h, wholeRowsHeight); it keeps its place and width. A list whose long rows wrap onto
// further lines snaps to rows of one line, and is never lower than its tallest row; a row that
// the bottom of its view cuts all the same (a tall row under short ones) is not drawn until it
// is scrolled into view, and a click in the room it leaves empty chooses nothing: the list
// shows whole rows at every scroll. The snap is
// taken again whenever the box is placed anew, its font changes (the zoom, a look, a window's
// fit), its first rows arrive, or a scroll bar across it comes or goes.

#include <QRect>

class QAbstractScrollArea;
class QWidget;

namespace zorvik::ui {

// Makes a list (an item view) or a plain text box keep whole rows from now on; called again for
// the same box it changes nothing.
void keepWholeRows(QAbstractScrollArea *box);

// Whether a box keeps whole rows (a list that does draws no row its view's bottom cuts).
bool keepsWholeRows(const QAbstractScrollArea *box);

// Takes the snap again for a box that keeps whole rows: a list that has laid its wrapped rows out
// anew, at another height, after a change of its width.
void snapWholeRows(QAbstractScrollArea *box);

// The height a box that keeps whole rows was last placed at, before the snap (its height for
// any other box).
int placedHeight(const QAbstractScrollArea *box);

// Where a control was placed: its geometry, with the height it was placed at for a box that
// keeps whole rows.
QRect placedGeometry(const QWidget *control);

} // namespace zorvik::ui
