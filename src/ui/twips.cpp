/*
 * Converts twips to pixels and back for the screen a widget is on, so that callers place and size
 * widgets and windows in twips only; a null widget, or a screen reporting no positive dots per
 * inch, counts as 96.
 */
#include "twips.h"

#include <QWidget>

namespace zorvik::ui {

float logicalDpiX(const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return dpi > 0 ? float(dpi) : 96.0f;
}

float logicalDpiY(const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiY() : 96;
    return dpi > 0 ? float(dpi) : 96.0f;
}

QRect pixelRect(const QRectF &twips, const QWidget *widget)
{
    const float dx = logicalDpiX(widget);
    const float dy = logicalDpiY(widget);
    // Left, top, width and height are each rounded on their own: 720 twips at 96 dpi gives 48
    // pixels.
    return QRect(toPixels(float(twips.x()), dx), toPixels(float(twips.y()), dy),
                 toPixels(float(twips.width()), dx), toPixels(float(twips.height()), dy));
}

void placeTwips(QWidget *widget, const QRectF &twips)
{
    widget->setGeometry(pixelRect(twips, widget));
}

float innerWidthTwips(const QWidget *window)
{
    return toTwips(window->width(), logicalDpiX(window));
}

float innerHeightTwips(const QWidget *window)
{
    return toTwips(window->height(), logicalDpiY(window));
}

void resizeTwips(QWidget *window, float width, float height)
{
    window->resize(toPixels(width, logicalDpiX(window)), toPixels(height, logicalDpiY(window)));
}

} // namespace zorvik::ui
