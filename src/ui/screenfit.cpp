#include "screenfit.h"

#include "textzoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace zorvik::ui {

QSize fittedSize(const QSize &size, const QSize &room)
{
    if (size.width() <= room.width() && size.height() <= room.height()) return size;
    if (size.width() <= 0 || size.height() <= 0 || room.isEmpty()) return size.boundedTo(room);
    const double factor =
        std::min(double(room.width()) / size.width(), double(room.height()) / size.height());
    return QSize(std::min(room.width(), int(std::floor(size.width() * factor))),
                 std::min(room.height(), int(std::floor(size.height() * factor))));
}

QRect placedWithin(const QSize &size, const QRect &over, const QRect &room)
{
    QRect r(QPoint(0, 0), size);
    r.moveCenter(over.center());
    if (r.right() > room.right()) r.moveRight(room.right());
    if (r.bottom() > room.bottom()) r.moveBottom(room.bottom());
    if (r.left() < room.left()) r.moveLeft(room.left());
    if (r.top() < room.top()) r.moveTop(room.top());
    return r;
}

QMargins frameMargins(const QWidget *window, const QWidget *like)
{
    for (const QWidget *w : {window, like}) {
        if (!w || !w->isVisible()) continue;
        const QRect frame = w->frameGeometry();
        const QRect inner = w->geometry();
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                        frame.right() - inner.right(), frame.bottom() - inner.bottom());
    }
    // Not shown yet: the platform may know the frame of its window already.
    if (const QWindow *handle = const_cast<QWidget *>(window)->windowHandle()) {
        if (!handle->frameMargins().isNull()) return handle->frameMargins();
    }
    // The offscreen platform knows its frames as soon as the window exists; a desktop adds its
    // frame only when the window is mapped: a title bar about one and a half lines of text
    // high, and thin borders.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
    const int title = 3 * window->fontMetrics().height() / 2 + 4;
    return QMargins(4, title, 4, 4);
}

void fitOnScreen(QWidget *window, const QSize &size, const QWidget *over)
{
    const QScreen *screen = over ? over->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(size);
        return;
    }
    const QRect room = screen->availableGeometry();
    window->winId(); // the platform window, which may know its frame
    const QMargins frame = frameMargins(window, over);
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize inner = fittedSize(size, room.size() - framing);
    const QRect around = over ? over->frameGeometry() : room;
    const QRect outer = placedWithin(inner + framing, around, room);
    // Placed by its inside, within the frame: a window not yet shown cannot be placed by its
    // frame reliably (under a scale factor the desktop put its inside where the frame was
    // asked, and the title bar went off the top of the screen).
    window->setGeometry(outer.marginsRemoved(frame));
    updateTextFit(window);
}

} // namespace zorvik::ui
