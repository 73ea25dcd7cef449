#include "picturelabel.h"

#include <QPainter>
#include <QStyle>

namespace zorvik::ui {

void PictureLabel::paintEvent(QPaintEvent *event)
{
    const QPixmap pm = pixmap();
    if (pm.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // A picture's pixels rarely meet the screen's one to one (a picture of a higher resolution
    // than the screen, a box smaller than the picture): it is scaled smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = contentsRect();
    const QSize size = pm.deviceIndependentSize().toSize();
    if (size.width() <= area.width() && size.height() <= area.height())
        painter.drawPixmap(QRect(area.topLeft(), size), pm);
    else
        painter.drawPixmap(QRect(area.topLeft(), size.scaled(area.size(), Qt::KeepAspectRatio)),
                           pm);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

} // namespace zorvik::ui
