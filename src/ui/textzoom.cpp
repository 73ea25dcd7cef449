#include "textzoom.h"

#include "announcer.h"
#include "core/textfit.h"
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
const char *const kFitProperty = "zorvikTextFit";
const QString kSizerName = QStringLiteral("zorvikTextSizer");
const QString kFitName = QStringLiteral("zorvikWindowFit");
const QString kBadgeName = QStringLiteral("zoomBadge");
const QString kNewsName = QStringLiteral("zoomNews");
constexpr int kBadgeMilliseconds = 1500;

double windowFit(const QWidget *control)
{
    const QVariant fit = control->window()->property(kFitProperty);
    return fit.isValid() ? fit.toDouble() : 1.0;
}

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

// Keeps one control's font at its chosen size times the zoom (for a text that follows it) times
// its window's fit.
class TextSizer final : public QObject
{
  public:
    TextSizer(QWidget *control, bool followsZoom) : QObject(control), m_control(control)
    {
        setObjectName(kSizerName);
        // The size shown now is the chosen one, and the control's own from here on: it no longer
        // takes the size of its window's font, which the fit changes.
        QFont own = m_control->font();
        m_control->setProperty(kChosenPoints, own.pointSizeF());
        if (own.pointSizeF() > 0) {
            own.setPointSizeF(own.pointSizeF());
            m_control->setFont(own);
        }
        m_control->installEventFilter(this);
        if (followsZoom) startFollowingZoom();
        apply();
    }

    void setFollowsZoom()
    {
        if (m_followsZoom) return;
        startFollowingZoom();
        apply();
    }

    void apply()
    {
        const double chosen = m_control->property(kChosenPoints).toDouble();
        if (chosen <= 0) return; // a font sized in pixels is left as it is
        QFont f = m_control->font();
        const int zoom = m_followsZoom ? TextZoom::instance().percent() : kZoomNormal;
        m_applied = shownPoints(chosen, zoom, windowFit(m_control));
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
            // shown size (only the face or a style changed).
            const double points = m_control->font().pointSizeF();
            if (points != m_applied) m_control->setProperty(kChosenPoints, points);
            apply();
        } else if (m_followsZoom && event->type() == QEvent::Wheel) {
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
    // The zoom keys' changes and Ctrl with the mouse wheel, on the control and its viewport.
    void startFollowingZoom()
    {
        m_followsZoom = true;
        if (auto *area = qobject_cast<QAbstractScrollArea *>(m_control))
            area->viewport()->installEventFilter(this);
        connect(&TextZoom::instance(), &TextZoom::changed, this, &TextSizer::apply);
    }

    QWidget *m_control;
    bool m_followsZoom = false;
    double m_applied = -1;
    bool m_applying = false;
};

TextSizer *sizerOf(const QWidget *control)
{
    return static_cast<TextSizer *>(
        control->findChild<QObject *>(kSizerName, Qt::FindDirectChildrenOnly));
}

// Shrinks the texts of one window with the window, against its design size.
class WindowFit final : public QObject
{
  public:
    WindowFit(QWidget *window, const QSize &design)
        : QObject(window), m_window(window), m_design(design)
    {
        setObjectName(kFitName);
        // The window's own font and every font given to one of its controls are chosen sizes;
        // the controls without a font of their own take the window's.
        const QList<QWidget *> controls = window->findChildren<QWidget *>();
        for (QWidget *w : QList<QWidget *>{window} + controls) {
            if (w->window() != window || sizerOf(w)) continue;
            if (w == window || w->testAttribute(Qt::WA_SetFont)) new TextSizer(w, false);
        }
        window->installEventFilter(this);
        update();
    }

    void update()
    {
        const double fit = textFit(m_window->size(), m_design);
        if (fit == windowFit(m_window)) return;
        m_window->setProperty(kFitProperty, fit);
        // The window first, so that no control takes a size from it in between.
        if (TextSizer *own = sizerOf(m_window)) own->apply();
        for (QObject *sizer : m_window->findChildren<QObject *>(kSizerName)) {
            const auto *control = static_cast<QWidget *>(sizer->parent());
            if (control != m_window && control->window() == m_window)
                static_cast<TextSizer *>(sizer)->apply();
        }
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // After the resize, not within it: new fonts change the sizes that the window's layout
        // is setting out just then.
        if (watched == m_window && event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, &WindowFit::update, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget *m_window;
    QSize m_design;
};

WindowFit *fitOf(QWidget *window)
{
    return static_cast<WindowFit *>(
        window->findChild<QObject *>(kFitName, Qt::FindDirectChildrenOnly));
}

// Keeps a label's box at the size it was given, or larger where its text needs more.
class GrowingBox final : public QObject
{
  public:
    explicit GrowingBox(QLabel *label) : QObject(label), m_label(label)
    {
        m_given = label->size();
        label->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && !m_growing) {
            if (event->type() == QEvent::Resize) {
                // A size other than the grown one is the label's new place.
                if (m_label->size() != m_grown) m_given = m_label->size();
                grow();
            } else if (event->type() == QEvent::FontChange) {
                grow();
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void grow()
    {
        const QSize size = m_given.expandedTo(m_label->sizeHint());
        m_grown = size;
        if (size == m_label->size()) return;
        m_growing = true;
        m_label->resize(size);
        m_growing = false;
        if (size != m_given) m_label->raise();
    }

    QLabel *m_label;
    QSize m_given;
    QSize m_grown;
    bool m_growing = false;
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
    if (TextSizer *sizer = sizerOf(control))
        sizer->setFollowsZoom();
    else
        new TextSizer(control, true);
}

void followZoomGrowing(QLabel *label)
{
    followZoom(label);
    if (!label->findChild<QObject *>(QStringLiteral("zorvikGrowingBox"),
                                     Qt::FindDirectChildrenOnly))
        (new GrowingBox(label))->setObjectName(QStringLiteral("zorvikGrowingBox"));
}

void fitTexts(QWidget *window, const QSize &design)
{
    if (auto *fit = fitOf(window)) {
        fit->update();
        return;
    }
    new WindowFit(window, design);
}

void updateTextFit(QWidget *window)
{
    if (auto *fit = fitOf(window)) fit->update();
}

double textFitOf(const QWidget *window)
{
    return windowFit(window);
}

QFont unzoomedFont(const QWidget *control)
{
    QFont f = control->font();
    const double chosen = control->property(kChosenPoints).toDouble();
    if (chosen > 0) f.setPointSizeF(chosen);
    return f;
}

} // namespace zorvik::ui
