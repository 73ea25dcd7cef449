#pragma once
// Windows that fit the screen: every window opens within the screen's available area (the
// desktop's panels left free), scaled down in proportion when it is larger.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace zorvik::ui {

// The size a window of `size` takes within `room`: its own when it fits, otherwise scaled down
// in proportion (both sides by the same factor) until it fits.
QSize fittedSize(const QSize &size, const QSize &room);

// Where a frame of `size` stands centred over `over`, moved as little as needed to lie within
// `room` (its top-left corner kept in `room` when it is larger).
QRect placedWithin(const QSize &size, const QRect &over, const QRect &room);

// The margins a window's frame adds around its inner area: the real ones once the window has
// been shown, otherwise those of `like` (a window already on screen), otherwise an estimate of
// a title bar and borders (none on a platform that draws no frames).
QMargins frameMargins(const QWidget *window, const QWidget *like = nullptr);

// Sizes and places a top-level window before it is shown: `size` is the inner size it asks
// for; the window, with its frame, lies within the available area of the screen of `over` (of
// its own screen without one), centred over `over`, scaled down in proportion when needed.
void fitOnScreen(QWidget *window, const QSize &size, const QWidget *over = nullptr);

} // namespace zorvik::ui
