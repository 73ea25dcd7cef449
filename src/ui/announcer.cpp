#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace zorvik::ui {
namespace {

std::function<void(const QString &)> &listener()
{
    static std::function<void(const QString &)> f;
    return f;
}

QAccessibleInterface *announcerFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

// A window just shown is named by the screen reader when the desktop gives it the keyboard;
// words waiting for it are told after that, or after this long without it.
constexpr int kShownWithoutKeyboardMs = 400;
// Words that must be heard first stay in front of what is said this long after them (a screen
// reader cuts off a notification with the next one).
constexpr int kHeardFirstMs = 2500;

} // namespace

void setAnnouncementListener(std::function<void(const QString &words)> f)
{
    listener() = std::move(f);
}

Announcer::Announcer(QWidget *window, const QString &objectName) : QWidget(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Not of zero size: an object without an area is not on the screen for a screen reader.
    setGeometry(0, 0, 1, 1);
    hide();
    window->installEventFilter(this);
}

void Announcer::sayFirst(const QString &words)
{
    if (words.isEmpty()) return;
    m_first = words;
    m_firstTold.invalidate();
    say(words);
}

void Announcer::say(const QString &words)
{
    if (words.isEmpty()) return;
    if (listener()) listener()(words);
    if (m_pending.isEmpty() && m_firstTold.isValid() && m_firstTold.elapsed() < kHeardFirstMs) {
        // Told again from the words that come first, with these after them.
        m_pending = m_firstShown;
    }
    // Words of one moment that another announcement has not yet carried out go together.
    m_pending = m_pending.isEmpty() ? words : m_pending + QLatin1Char(' ') + words;
    // A window just shown waits for the keyboard; one that has it tells at once.
    QWidget *w = window();
    if (w->isVisible() && (!m_deliveryQueued || w->isActiveWindow())) present();
}

void Announcer::present()
{
    m_deliveryQueued = false;
    if (m_pending.isEmpty() || !window()->isVisible()) return;
    if (!m_first.isEmpty() && m_pending.startsWith(m_first)) {
        m_firstTold.start();
        m_first.clear();
    }
    if (m_firstTold.isValid()) m_firstShown = m_pending;
    setAccessibleName(std::exchange(m_pending, QString()));
    // Shown anew, so that the same words are told again too.
    hide();
    show();
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window()) {
        switch (event->type()) {
        case QEvent::Hide:
            // Shown again with its window later, it would tell stale words: neither it nor
            // words still waiting for the window are told then.
            hide();
            m_pending.clear();
            m_deliveryQueued = false;
            m_firstTold.invalidate();
            break;
        case QEvent::Show:
            if (!m_pending.isEmpty()) {
                m_deliveryQueued = true;
                QTimer::singleShot(kShownWithoutKeyboardMs, this, [this] {
                    if (m_deliveryQueued) present();
                });
            }
            break;
        case QEvent::WindowActivate:
            if (m_deliveryQueued)
                QMetaObject::invokeMethod(this, &Announcer::present, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zorvik::ui
