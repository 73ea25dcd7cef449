#include "pictureviewer.h"

#include "picturebox.h"
#include "ui/twips.h"
#include "ui/widgets.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zorvik::lesson {

PictureViewer::PictureViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Zorvik_Gra"));
    setWindowTitle(QStringLiteral("Пълен размер на графиката"));
    setAccessibleName(windowTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAccessibleName(QStringLiteral("Графика"));
    m_scroll->setAccessibleDescription(QStringLiteral("Графиката в пълния си размер"));
    m_scroll->setWidgetResizable(false);
    m_canvas = new QWidget;
    m_box = new PictureBox(m_canvas);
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
                                const QSizeF &outerTwips)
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
    QSize size = needed;
    if (const QScreen *screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QSize avail = screen->availableSize() * 0.95;
        size = size.boundedTo(avail);
    }
    resize(size);
    show();
    raise();
    activateWindow();
}

} // namespace zorvik::lesson
