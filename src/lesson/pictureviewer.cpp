#include "pictureviewer.h"

#include "picturebox.h"
#include "ui/screenfit.h"
#include "ui/twips.h"
#include "ui/widgets.h"

#include <QAction>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace zorvik::lesson {

PictureViewer::PictureViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Zorvik_Gra"));
    setWindowTitle(QStringLiteral("Пълен размер на графиката"));
    setAccessibleName(windowTitle());
    // Closed, it lets go of its native window and backing store (a picture's worth of pixels).
    ui::freeWhenHidden(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAccessibleName(QStringLiteral("Графика"));
    m_scroll->setAccessibleDescription(QStringLiteral("Графиката в пълния си размер"));
    m_scroll->setWidgetResizable(false);
    m_canvas = new QWidget;
    m_box = new PictureBox(m_canvas);
    // The window's own pixels hold the picture: the box keeps no copy of it and decodes the rows
    // it draws from the file each time it is drawn (whole, about 10 ms; rarely again: a scroll,
    // the look, the window's size).
    m_box->setDrawnFromFile(true);
    ui::nameControl(m_box, QStringLiteral("Grafika_G(0)"),
                    QStringLiteral("Графика в пълен размер"));
    m_box->setAccessibleDescription(QStringLiteral("Илюстрацията в пълния си размер"));
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll);

    // Escape closes the viewer as its close box does (it is only hidden).
    connect(ui::addWindowKey(this, QKeySequence(Qt::Key_Escape)), &QAction::triggered, this,
            &QWidget::close);
}

void PictureViewer::showPicture(const content::Picture &picture, const QSizeF &pictureTwips,
                                const QSizeF &outerTwips, const QWidget *over)
{
    // The picture box sits 20 twips from the left and top edges.
    ui::placeTwips(m_box, QRectF(20, 20, pictureTwips.width(), pictureTwips.height()));
    m_box->setPicture(picture);
    setAccessibleDescription(content::describedPicture(picture, QString()));
    m_scroll->setAccessibleDescription(
        content::describedPicture(picture, QStringLiteral("Графиката в пълния си размер")));
    const QRect area = ui::pixelRect(QRectF(0, 0, outerTwips.width(), outerTwips.height()), this);
    const QSize needed(std::max(area.width(), m_box->geometry().right() + 1),
                       std::max(area.height(), m_box->geometry().bottom() + 1));
    m_canvas->resize(needed);
    // The window is the picture's area, or within the screen: the sides cut by the screen then
    // scroll, and the scroll bar of one side takes room from the other.
    const QScreen *screen = over ? over->screen() : this->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    QSize size = needed;
    if (screen) {
        const QMargins frame = ui::frameMargins(this, over);
        const QSize room = screen->availableGeometry().size() -
                           QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (needed.width() > room.width()) size.rheight() += bar;
        if (needed.height() > room.height()) size.rwidth() += bar;
        size = size.boundedTo(room);
    }
    if (!isVisible() || over) ui::fitOnScreen(this, size, over);
    show();
    raise();
    activateWindow();
}

void PictureViewer::hideEvent(QHideEvent *event)
{
    // A minimized window is hidden by the system and keeps its picture. Closed, it lets go of
    // its picture (and, as every window of the lesson, of its native window and backing store).
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    m_box->setPicture(nullptr);
}

} // namespace zorvik::lesson
