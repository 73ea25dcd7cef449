#include "clippedtexts.h"

#include "wholerows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cstdio>

namespace zorvik::ui {
namespace {

QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty()) return w->objectName();
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    return QString::fromLatin1(w->metaObject()->className());
}

QString shortText(QString text)
{
    text.replace(u'\n', u' ');
    return text.size() > 40 ? text.left(39) + u'…' : text;
}

QString clip(const QWidget *w, const QString &text, const QString &what)
{
    return QStringLiteral("%1 „%2“: %3").arg(nameOf(w), shortText(text), what);
}

QString room(const QSize &needed, const QSize &has)
{
    return QStringLiteral("needs %1x%2, has %3x%4")
        .arg(needed.width())
        .arg(needed.height())
        .arg(has.width())
        .arg(has.height());
}

// The part of a control's width that its parents show (a scroll area's viewport, a parent it
// sticks out of), when some of it is shown; its whole width otherwise.
int shownWidth(const QWidget *w, const QWidget *window)
{
    QRect r = w->rect();
    for (const QWidget *p = w; p != window && p->parentWidget(); p = p->parentWidget()) {
        r.translate(p->pos());
        r &= p->parentWidget()->rect();
        if (r.isEmpty()) return w->width(); // out of sight, as a page scrolled down hides it
    }
    return r.width();
}

// Whether a menu bar's command stands wholly on the bar, clear of its » button.
bool shownBeside(const QRect &command, const QRect &more, const QWidget *bar)
{
    return command.isValid() && bar->rect().contains(command) && !command.intersects(more) &&
           (bar->isRightToLeft() ? command.left() > more.right() : command.right() < more.left());
}

// A row that the bottom of a list's or text box's view cuts: some of it shown, some not. Half a
// pixel of a row under the view's edge, the rounding of a scaled font's rows, does not count.
bool cutByBottom(double top, double bottom, int viewHeight)
{
    return top < viewHeight - 0.5 && bottom > viewHeight + 0.5;
}

QString halfRow(const QWidget *box, const QString &text, double top, double bottom, int viewHeight)
{
    return clip(box, text,
                QStringLiteral("a half-shown row: it needs %1 pixels down to %2, the view shows %3")
                    .arg(qRound(bottom - top))
                    .arg(qRound(bottom))
                    .arg(viewHeight));
}

// The row of a list or the line of a text box that the bottom of its view cuts, in words; empty
// when the view shows whole rows.
QString halfShownRow(const QWidget *w)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(w)) {
        if (keepsWholeRows(view)) return {}; // it draws no row that its view's bottom cuts
        const int shown = view->viewport()->height();
        const QModelIndex last = view->indexAt(QPoint(1, shown - 1));
        if (!last.isValid()) return {};
        const QRect r = view->visualRect(last);
        if (cutByBottom(r.top(), r.top() + r.height(), shown))
            return halfRow(w, last.data().toString(), r.top(), r.top() + r.height(), shown);
    } else if (const auto *box = qobject_cast<const QPlainTextEdit *>(w)) {
        // The line at the bottom of the view, from where a caret there would stand.
        const int shown = box->viewport()->height();
        QTextCursor line = box->cursorForPosition(QPoint(1, shown - 1));
        const QRect r = box->cursorRect(line);
        if (!cutByBottom(r.top(), r.top() + r.height(), shown)) return {};
        line.movePosition(QTextCursor::StartOfLine);
        line.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        return halfRow(w, line.selectedText(), r.top(), r.top() + r.height(), shown);
    }
    return {};
}

} // namespace

QStringList clippedTexts(const QWidget *window)
{
    QStringList found;
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (const QWidget *w : controls) {
        if (w->window() != window || !w->isVisibleTo(window) || w->width() <= 0) continue;
        if (const QString half = halfShownRow(w); !half.isEmpty()) found += half;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            text = label->text();
            if (text.isEmpty()) continue;
            if (label->wordWrap()) {
                const int needed = label->heightForWidth(label->width());
                if (needed > label->height())
                    found += clip(w, text, room(QSize(label->width(), needed), label->size()));
            } else {
                const QSize needed = label->minimumSizeHint();
                if (needed.width() > label->width() || needed.height() > label->height())
                    found += clip(w, text, room(needed, label->size()));
            }
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            text = button->text();
            if (text.isEmpty()) continue;
            const QSize needed = button->sizeHint();
            if (needed.width() > button->width())
                found += clip(w, text, room(needed, button->size()));
        } else if (const auto *bar = qobject_cast<const QMenuBar *>(w)) {
            const auto *more =
                bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
            if (!more || !more->isVisibleTo(window)) continue;
            QStringList hidden;
            for (QAction *a : bar->actions())
                if (a->isVisible() && !shownBeside(bar->actionGeometry(a), more->geometry(), bar))
                    hidden += a->text();
            found += clip(w, hidden.join(QStringLiteral(", ")),
                          QStringLiteral("commands hidden behind »"));
            continue;
        } else {
            continue;
        }
        const int shown = shownWidth(w, window);
        if (shown < w->width())
            found += clip(w, text,
                          QStringLiteral("only %1 of its %2 pixels across are in view")
                              .arg(shown)
                              .arg(w->width()));
    }
    return found;
}

namespace {

// A moment for a window just shown to settle: what it lays out again after its showing (a page
// of tabs laid out for texts that changed size while it was hidden).
constexpr int kSettleMilliseconds = 250;

// Checks a window a moment after something in it was shown, and writes what is new.
class ClippedReporter final : public QObject
{
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (!m_due.contains(window)) {
                m_due.insert(window);
                QTimer::singleShot(kSettleMilliseconds, this,
                                   [this, w = QPointer<QWidget>(window)] {
                                       m_due.remove(w.data());
                                       if (w && w->isVisible()) report(w);
                                   });
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void report(const QWidget *window)
    {
        for (const QString &line : clippedTexts(window)) {
            const QString full = QStringLiteral("clipped text in %1: %2").arg(nameOf(window), line);
            if (m_told.contains(full)) continue;
            m_told.insert(full);
            std::fprintf(stderr, "%s\n", full.toUtf8().constData());
            std::fflush(stderr);
        }
    }

    QSet<QWidget *> m_due;
    QSet<QString> m_told;
};

} // namespace

void reportClippedTextsOnRequest()
{
    if (qEnvironmentVariableIsEmpty("ZORVIK_REPORT_CLIPPED") || !qApp) return;
    qApp->installEventFilter(new ClippedReporter(qApp));
}

} // namespace zorvik::ui
