#include "widgets.h"

#include "colour.h"
#include "core/programpages.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zorvik::ui {

QString escapeMnemonic(const QString &caption)
{
    QString s = caption;
    s.replace(QLatin1Char('&'), QLatin1String("&&"));
    return s;
}

QString unescapeMnemonic(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("&&"), QLatin1String("&"));
    return s;
}

void setCaption(QAction *action, const QString &caption)
{
    action->setText(escapeMnemonic(caption));
}

void setCaption(QMenu *menu, const QString &caption)
{
    menu->setTitle(escapeMnemonic(caption));
}

QString caption(const QAction *action)
{
    return unescapeMnemonic(action->text());
}

QFont lessonFace()
{
    return faceFont(kLessonFace, 12);
}

namespace {

// QWidget::destroy() is protected. Its address, named through a class that makes it public, is
// an ordinary pointer to a member of QWidget, callable on any widget.
struct DestroyAccess : QWidget
{
    using QWidget::destroy;
};

class FreeWhenHidden : public QObject
{
  public:
    explicit FreeWhenHidden(QWidget *window) : QObject(window), m_window(window)
    {
        m_retry.setSingleShot(true);
        m_retry.setInterval(250);
        connect(&m_retry, &QTimer::timeout, this, &FreeWhenHidden::free);
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->spontaneous()) return false;
        if (event->type() == QEvent::Hide) {
            // After the hiding has run its course (focus, accessibility, the next window shown),
            // and before that window paints its first picture.
            QMetaObject::invokeMethod(this, &FreeWhenHidden::free, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Show && std::exchange(m_freed, false)) {
            // The new native window, made but not yet shown, takes the state the widget kept:
            // full screen or maximized, at the place it had.
            if (QWindow *handle = m_window->windowHandle())
                handle->setWindowStates(m_window->windowState() & ~Qt::WindowActive);
        }
        return false;
    }

  private:
    void free()
    {
        // Nothing to free where there is no native window (a window hidden before it was ever
        // shown, or freed already).
        if (m_window->isVisible() || !m_window->windowHandle() || m_window->isMinimized()) return;
        // A dialog or a menu running its own event loop may have been opened from this window's
        // own event, still on the stack: its native window goes once that loop has ended.
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
            m_retry.start();
            return;
        }
        void (QWidget::*destroy)(bool, bool) = &DestroyAccess::destroy;
        (m_window->*destroy)(true, true);
        m_freed = true;
        giveBackFreeHeap();
        // The next native window is made at the size and place the window has when it is
        // neither full screen nor maximized: the platform keeps that with the window it makes,
        // and leaving full screen (F11) goes back there, not to the whole screen.
        const QRect normal = m_window->normalGeometry();
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen) &&
            normal.isValid())
            m_window->setGeometry(normal);
    }

    QWidget *m_window;
    QTimer m_retry;
    bool m_freed = false;
};

} // namespace

void freeWhenHidden(QWidget *window)
{
    new FreeWhenHidden(window);
}

QAction *addWindowKey(QWidget *window, const QKeySequence &key, const QString &objectName)
{
    auto *action = new QAction(window);
    if (!objectName.isEmpty()) action->setObjectName(objectName);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

QString heardText(const QString &toolTip)
{
    QString s = toolTip;
    s.replace(QStringLiteral("стойн остта"), QStringLiteral("стойността"));
    s.replace(QStringLiteral("във във взъходящ"), QStringLiteral("във възходящ"));
    return s.simplified();
}

void nameControl(QWidget *widget, const QString &objectName, const QString &accessibleName,
                 const QString &toolTip)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    if (!toolTip.isNull()) {
        widget->setToolTip(toolTip);
        widget->setAccessibleDescription(heardText(toolTip));
    }
}

void nameValueLabel(QLabel *label, const QString &objectName, const QString &purpose,
                    const QString &toolTip)
{
    label->setObjectName(objectName);
    label->setProperty("zorvikPurpose", purpose);
    if (!toolTip.isNull()) label->setToolTip(toolTip);
    label->setAccessibleDescription(purpose);
    showValue(label, label->text());
}

void showValue(QLabel *label, const QString &value)
{
    label->setText(value);
    label->setAccessibleName(value.isEmpty() ? label->property("zorvikPurpose").toString() : value);
}

void enterMenuBar(QWidget *window)
{
    // The bar enters its keyboard mode only from Alt pressed and let go alone, so the key hands
    // it exactly that: no other way into the mode keeps the focus to give back on Escape.
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != window) target = window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

namespace {

class MenuBarRelease final : public QObject
{
  public:
    explicit MenuBarRelease(QMenuBar *bar) : QObject(bar), m_bar(bar) {}

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_bar->window() &&
            (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide) &&
            (m_bar->activeAction() || m_bar->hasFocus())) {
            // Escape is how the bar itself leaves its keyboard mode.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(m_bar, &escape);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QMenuBar *m_bar;
};

// The bar tells a screen reader of the command the keyboard reached only when that command is
// enabled; a greyed one would be passed over in silence. It is told here, its greyed state
// with it, after the bar took the key.
class GreyedCommandTeller final : public QObject
{
  public:
    explicit GreyedCommandTeller(QMenuBar *bar) : QObject(bar), m_bar(bar) {}

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_bar && event->type() == QEvent::KeyPress)
            QMetaObject::invokeMethod(this, &GreyedCommandTeller::tell, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

  private:
    void tell()
    {
        QAction *current = m_bar->activeAction();
        if (current == std::exchange(m_told, current) || !current || current->isEnabled()) return;
        QAccessibleEvent focus(m_bar, QAccessible::Focus);
        focus.setChild(int(m_bar->actions().indexOf(current)));
        QAccessible::updateAccessibility(&focus);
    }

    QMenuBar *m_bar;
    QAction *m_told = nullptr;
};

// A command of the bar that changes (greyed or enabled, a new caption) makes the bar forget
// which command the keyboard stood on: in its keyboard mode the arrows then move nothing and a
// screen reader hears nothing, until Escape. The reading countdown greys a command a second after
// a point is chosen, so a pupil quick with F10 met exactly that. The bar is told the change here
// and then finds its command again, as a pointer resting on it would give it back.
class CurrentCommandKeeper final : public QObject
{
  public:
    explicit CurrentCommandKeeper(QMenuBar *bar) : QObject(bar), m_bar(bar) {}

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_bar || event->type() != QEvent::ActionChanged || m_passing)
            return QObject::eventFilter(watched, event);
        QAction *current = m_bar->activeAction();
        // With a menu open the bar keeps its place through the open menu.
        if (!current || (current->menu() && current->menu()->isVisible()))
            return QObject::eventFilter(watched, event);
        m_passing = true;
        QCoreApplication::sendEvent(m_bar, event);
        m_passing = false;
        if (!m_bar->activeAction() && m_bar->actions().contains(current) && current->isVisible()) {
            const QPointF at = QRectF(m_bar->actionGeometry(current)).center();
            QMouseEvent rest(QEvent::MouseMove, at, m_bar->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_bar, &rest);
        }
        return true;
    }

  private:
    QMenuBar *m_bar;
    bool m_passing = false;
};

} // namespace

void releaseMenuBarOnLeave(QWidget *bar)
{
    auto *menuBar = qobject_cast<QMenuBar *>(bar);
    if (!menuBar) return;
    menuBar->window()->installEventFilter(new MenuBarRelease(menuBar));
    menuBar->installEventFilter(new GreyedCommandTeller(menuBar));
    menuBar->installEventFilter(new CurrentCommandKeeper(menuBar));
}

void keepDesktopLook(QWidget *bar)
{
    QPalette desktop = QApplication::palette(bar);
    desktop.setResolveMask(~QPalette::ResolveMask(0)); // every role set, nothing inherited
    bar->setPalette(desktop);
    bar->setFont(QApplication::font(bar));
    bar->setAutoFillBackground(true);
}

bool listBoxLess(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0) return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

void setBackground(QWidget *widget, std::int32_t colour)
{
    QPalette p = widget->palette();
    const QColor c = toQColor(colour, QGuiApplication::palette());
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    widget->setProperty("zorvikBackground", colour);
    if (widget->property("zorvikTransparent").toBool()) return;
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void setTransparent(QWidget *widget)
{
    widget->setProperty("zorvikTransparent", true);
    widget->setAutoFillBackground(false);
    widget->setAttribute(Qt::WA_NoSystemBackground);
}

void setTextColour(QWidget *widget, std::int32_t colour)
{
    QPalette p = widget->palette();
    const QColor c = toQColor(colour, QGuiApplication::palette());
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    widget->setPalette(p);
    widget->setProperty("zorvikTextColour", colour);
}

std::int32_t backgroundValue(const QWidget *widget, std::int32_t fallback)
{
    const QVariant v = widget->property("zorvikBackground");
    return v.isValid() ? v.toInt() : fallback;
}

std::int32_t textColourValue(const QWidget *widget, std::int32_t fallback)
{
    const QVariant v = widget->property("zorvikTextColour");
    return v.isValid() ? v.toInt() : fallback;
}

const QString kDigitsSample = QStringLiteral("0123456789");
const QString kLatinSample = QStringLiteral("Latin");
const QString kCyrillicSample = QStringLiteral("Кирилица");

namespace {

void warmFacesFrom(const QPointer<QObject> &owner, const QList<FaceSample> &samples,
                   const std::function<void()> &then, int next)
{
    if (!owner) return;
    if (next >= samples.size()) {
        if (then) QTimer::singleShot(0, owner, then);
        return;
    }
    QTimer::singleShot(0, owner, [owner, samples, then, next] {
        QTextLayout layout(samples[next].second, samples[next].first);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        warmFacesFrom(owner, samples, then, next + 1);
    });
}

} // namespace

void warmFaces(QObject *owner, const QList<FaceSample> &samples, std::function<void()> then)
{
    QList<FaceSample> distinct;
    for (const FaceSample &sample : samples)
        if (!distinct.contains(sample)) distinct.append(sample);
    warmFacesFrom(owner, distinct, then, 0);
}

} // namespace zorvik::ui
