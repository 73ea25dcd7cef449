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
    const QRect area = contentsRect();
    if (pm.width() <= area.width() && pm.height() <= area.height()) {
        painter.drawPixmap(area.topLeft(), pm);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(
            QRect(area.topLeft(), pm.size().scaled(area.size(), Qt::KeepAspectRatio)), pm);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

} // namespace zorvik::ui
