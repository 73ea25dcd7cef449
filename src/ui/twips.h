#pragma once
// Geometry is kept in twips (1/1440 inch) as float; pixels appear only where a widget is moved.

#include <QRect>
#include <QRectF>

class QWidget;

namespace zorvik::ui {

constexpr float kTwipsPerInch = 1440.0f;

// Logical dots per inch of the screen a widget is on (96 on an ordinary desktop).
float logicalDpiX(const QWidget *widget);
float logicalDpiY(const QWidget *widget);

inline int toPixels(float twips, float dpi)
{
    const float px = twips * dpi / kTwipsPerInch;
    return int(px + (px >= 0 ? 0.5f : -0.5f));
}
inline float toTwips(int pixels, float dpi)
{
    return float(pixels) * kTwipsPerInch / dpi;
}

// A rectangle in twips (left, top, width, height) as pixels for this widget's screen.
QRect pixelRect(const QRectF &twips, const QWidget *widget);

// Moves and sizes a widget, given twips, in one operation.
void placeTwips(QWidget *widget, const QRectF &twips);

// The inner (client) size of a window in twips.
float innerWidthTwips(const QWidget *window);
float innerHeightTwips(const QWidget *window);

// Sets the inner size of a window from twips.
void resizeTwips(QWidget *window, float width, float height);

} // namespace zorvik::ui
