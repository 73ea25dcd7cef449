#include "progresslabel.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace zorvik::ui {
namespace {

class ProgressLabelAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
  public:
    explicit ProgressLabelAccessible(ProgressLabel *label)
        : QAccessibleWidget(label, QAccessible::ProgressBar)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return label()->words();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return label()->value(); }
    void setCurrentValue(const QVariant &) override {} // shown, never set by the user
    QVariant maximumValue() const override { return label()->maximum(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    ProgressLabel *label() const { return static_cast<ProgressLabel *>(widget()); }
};

QAccessibleInterface *progressLabelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(ProgressLabel::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new ProgressLabelAccessible(static_cast<ProgressLabel *>(object));
    return nullptr;
}

} // namespace

ProgressLabel::ProgressLabel(QWidget *parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(progressLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void ProgressLabel::setProgress(int value, int maximum, const QString &words)
{
    // No change is pushed to a screen reader: it would speak the bare percentage ("100
    // percent") in place of what the keyboard just reached. The window tells a change that
    // matters in words, with the tape's name; the value is there whenever it is asked.
    m_value = value;
    m_maximum = maximum;
    m_words = words;
}

} // namespace zorvik::ui
