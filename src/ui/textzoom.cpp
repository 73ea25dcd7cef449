#include "textzoom.h"

#include "announcer.h"
#include "widgets.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace zorvik::ui {
namespace {

const char *const kChosenPoints = "zorvikChosenPoints";
const QString kBadgeName = QStringLiteral("zoomBadge");
const QString kNewsName = QStringLiteral("zoomNews");
constexpr int kBadgeMilliseconds = 1500;

// Shows the zoom over the top edge of a window for a moment, and tells a screen reader.
void showZoom(QWidget *window)
{
    if (!window) return;
    auto *badge = window->findChild<QLabel *>(kBadgeName, Qt::FindDirectChildrenOnly);
    auto *news = window->findChild<Announcer *>(kNewsName, Qt::FindDirectChildrenOnly);
    if (!badge || !news) return;
    const QString text = zoomText(TextZoom::instance().percent());
    badge->setText(text);
    badge->adjustSize();
    badge->move((window->width() - badge->width()) / 2, window->height() / 8);
    badge->raise();
    badge->show();
    if (auto *timer = badge->findChild<QTimer *>()) timer->start();
    if (news) news->say(text);
}

// Keeps one control's font at its chosen size times the zoom.
class ZoomFollower final : public QObject
{
  public:
    explicit ZoomFollower(QWidget *control) : QObject(control), m_control(control)
    {
        m_control->setProperty(kChosenPoints, m_control->font().pointSizeF());
        m_control->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
            area->viewport()->installEventFilter(this);
        connect(&TextZoom::instance(), &TextZoom::changed, this, &ZoomFollower::apply);
        apply();
    }

    void apply()
    {
        const double chosen = m_control->property(kChosenPoints).toDouble();
        if (chosen <= 0) return; // a font sized in pixels is left as it is
        QFont f = m_control->font();
        m_applied = zoomedPoints(chosen, TextZoom::instance().percent());
        if (f.pointSizeF() == m_applied) return;
        f.setPointSizeF(m_applied);
        m_applying = true;
        m_control->setFont(f);
        m_applying = false;
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_control && event->type() == QEvent::FontChange && !m_applying) {
            // A font given from outside. Its size is the new chosen size, unless it kept the
            // zoomed size (only the face or a style changed).
            const double points = m_control->font().pointSizeF();
            if (points != m_applied) m_control->setProperty(kChosenPoints, points);
            apply();
        } else if (event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (wheel->modifiers() & Qt::ControlModifier) {
                const int dy = wheel->angleDelta().y();
                if (dy > 0) TextZoom::instance().stepUp();
                if (dy < 0) TextZoom::instance().stepDown();
                showZoom(m_control->window());
                return true; // the text's own wheel zoom would change its chosen size
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget *m_control;
    double m_applied = -1;
    bool m_applying = false;
};

} // namespace

int zoomStepUp(int percent)
{
    for (int step : kZoomSteps)
        if (step > percent) return step;
    return kZoomSteps[std::size(kZoomSteps) - 1];
}

int zoomStepDown(int percent)
{
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < percent) return *it;
    return kZoomSteps[0];
}

double zoomedPoints(double points, int percent)
{
    return points * percent / 100.0;
}

QString zoomText(int percent)
{
    return QStringLiteral("Текст %1 %").arg(percent);
}

TextZoom &TextZoom::instance()
{
    static QPointer<TextZoom> zoom;
    if (!zoom) zoom = new TextZoom(QCoreApplication::instance());
    return *zoom;
}

void TextZoom::setPercent(int percent)
{
    percent = std::clamp(percent, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
    if (percent == m_percent) return;
    m_percent = percent;
    emit changed(percent);
}

void addZoomKeys(QWidget *window)
{
    auto *badge = new QLabel(window);
    badge->setObjectName(kBadgeName);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->setFocusPolicy(Qt::NoFocus);
    badge->setAlignment(Qt::AlignCenter);
    badge->setMargin(12);
    QFont big = badge->font();
    big.setPointSize(20);
    big.setBold(true);
    badge->setFont(big);
    badge->setAutoFillBackground(true);
    QPalette look = badge->palette();
    look.setColor(QPalette::Window, QColor(32, 32, 32));
    look.setColor(QPalette::WindowText, Qt::white);
    badge->setPalette(look);
    badge->hide();
    auto *hideTimer = new QTimer(badge);
    hideTimer->setSingleShot(true);
    hideTimer->setInterval(kBadgeMilliseconds);
    QObject::connect(hideTimer, &QTimer::timeout, badge, &QWidget::hide);
    new Announcer(window, kNewsName);

    struct Key
    {
        const char *name;
        QList<QKeySequence> keys;
        void (TextZoom::*step)();
    };
    const Key keys[] = {
        {"zoomIn",
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         &TextZoom::stepUp},
        {"zoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &TextZoom::stepDown},
        {"zoomReset", {QKeySequence(Qt::CTRL | Qt::Key_0)}, &TextZoom::reset},
    };
    for (const Key &k : keys) {
        QAction *action = addWindowKey(window, k.keys.first(), QString::fromLatin1(k.name));
        action->setShortcuts(k.keys);
        const auto step = k.step;
        QObject::connect(action, &QAction::triggered, window, [window, step] {
            (TextZoom::instance().*step)();
            showZoom(window);
        });
    }
}

void followZoom(QWidget *control)
{
    new ZoomFollower(control);
}

QFont unzoomedFont(const QWidget *control)
{
    QFont f = control->font();
    const double chosen = control->property(kChosenPoints).toDouble();
    if (chosen > 0) f.setPointSizeF(chosen);
    return f;
}

} // namespace zorvik::ui
