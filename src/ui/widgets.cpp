#include "widgets.h"

#include "colour.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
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

namespace {

// Each kind of text is a separate script to the font system; digits alone are "common". Each
// text ends in a character no face draws (text fields meet such): the face found for the one
// asked for then has its own stand-ins worked out too.
const QString kTextKinds[] = {QStringLiteral("0123456789\u0006"), QStringLiteral("Latin\u0006"),
                              QStringLiteral("Кирилица\u0006")};
constexpr int kKindCount = int(std::size(kTextKinds));

void warmFacesFrom(const QPointer<QObject> &owner, const QList<QFont> &faces, int pass)
{
    if (!owner || pass >= faces.size() * kKindCount) return;
    QTimer::singleShot(0, owner, [owner, faces, pass] {
        QTextLayout layout(kTextKinds[pass % kKindCount], faces[pass / kKindCount]);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        warmFacesFrom(owner, faces, pass + 1);
    });
}

} // namespace

void warmFaces(QObject *owner, const QList<QFont> &faces)
{
    QList<QFont> distinct;
    for (const QFont &face : faces)
        if (!distinct.contains(face)) distinct.append(face);
    warmFacesFrom(owner, distinct, 0);
}

} // namespace zorvik::ui
