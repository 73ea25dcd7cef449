#include "widgets.h"

#include "colour.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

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

QAction *addWindowKey(QWidget *window, const QKeySequence &key, const QString &objectName)
{
    auto *action = new QAction(window);
    if (!objectName.isEmpty()) action->setObjectName(objectName);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

void nameControl(QWidget *widget, const QString &objectName, const QString &accessibleName,
                 const QString &toolTip)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    if (!toolTip.isNull()) {
        widget->setToolTip(toolTip);
        widget->setAccessibleDescription(toolTip.trimmed());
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

QLabel *makeLiveLine(QWidget *parent, const QString &objectName)
{
    auto *line = new QLabel(parent);
    line->setObjectName(objectName);
    line->setAccessibleDescription(QStringLiteral("Съобщения"));
    line->setGeometry(0, 0, 0, 0);
    line->setFocusPolicy(Qt::NoFocus);
    return line;
}

namespace {
void (*announcementListener)(QAccessibleEvent *) = nullptr;
}

void setAnnouncementListener(void (*listener)(QAccessibleEvent *event))
{
    announcementListener = listener;
}

void announce(QLabel *liveLine, const QString &text)
{
    if (text.isEmpty()) return;
    // The name first: a label with a name raises no name change of its own when its text changes.
    liveLine->setAccessibleName(text);
    liveLine->setText(text);
    // The same words twice in a row change no name: the event is raised all the same, then
    // the alert that a screen reader speaks wherever the keyboard is.
    for (QAccessible::Event type : {QAccessible::NameChanged, QAccessible::Alert}) {
        QAccessibleEvent event(liveLine, type);
        if (announcementListener) announcementListener(&event);
        QAccessible::updateAccessibility(&event);
    }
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
const QString kUndrawnSample = QStringLiteral("0123456789\u0006");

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
