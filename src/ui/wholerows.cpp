#include "wholerows.h"

#include "core/textfit.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace zorvik::ui {
namespace {

// The top of the row that the bottom of a list's view cuts: some of it shown, some not; -1 when
// the view shows whole rows.
int cutRowTop(const QAbstractItemView *view)
{
    const int shown = view->viewport()->height();
    const QModelIndex last = view->indexAt(QPoint(1, shown - 1));
    if (!last.isValid()) return -1;
    const QRect row = view->visualRect(last);
    return row.top() < shown && row.top() + row.height() > shown ? row.top() : -1;
}

// The height a plain text box gives each line of its text in `font`: a line laid out in the
// font with its leading included, as the box lays its lines out, and a negative leading taken
// off, rounded up, as the box takes it.
double lineHeight(const QFont &font)
{
    QTextLayout layout(QStringLiteral("X"), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    double height = line.height();
    if (line.leading() < 0) height += std::ceil(line.leading());
    return height;
}

class WholeRows final : public QObject
{
  public:
    explicit WholeRows(QAbstractScrollArea *box) : QObject(box), m_box(box)
    {
        setObjectName(QStringLiteral("zorvikWholeRows"));
        m_placed = box->height();
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
        if (auto *view = qobject_cast<QAbstractItemView *>(box); view && view->model()) {
            // The rows' height is known once there is a row.
            connect(view->model(), &QAbstractItemModel::rowsInserted, this, &WholeRows::snap);
            connect(view->model(), &QAbstractItemModel::modelReset, this, &WholeRows::snap);
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(box)) {
            // A scroll moves the rows drawn already: the view is drawn anew, so that a row that
            // the move brought under the view's bottom is left out (leaveOutCutRow).
            connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view->viewport(),
                    qOverload<>(&QWidget::update));
        }
        snap();
    }

    // A hidden box placed anew hears of it only when shown: a height other than the snapped one
    // is the new placement.
    int placed() const
    {
        return m_box->testAttribute(Qt::WA_PendingResizeEvent) && m_box->height() != m_snapped
                   ? m_box->height()
                   : m_placed;
    }

    // The rows changed height (a list laid its wrapped rows out anew): the snap is taken again.
    void snapAgain() { snap(); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box) {
            switch (event->type()) {
            case QEvent::Resize:
                // A height other than the snapped one is a new placement.
                if (!m_snapping && m_box->height() != m_snapped) m_placed = m_box->height();
                snap();
                break;
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::Show:
                snap();
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::Resize && !m_snapping) {
            snap(); // the view under a scroll bar across the box that came or went
        } else if (event->type() == QEvent::Paint) {
            return leaveOutCutRow(static_cast<QPaintEvent *>(event));
        } else if (event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::MouseButtonDblClick ||
                   event->type() == QEvent::MouseMove) {
            // The room a row left out stands empty: a click or a drag there chooses nothing.
            return overLeftOutRow(static_cast<QMouseEvent *>(event)->position().toPoint());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // A list draws only the rows its view shows whole: a row that the view's bottom cuts (a row
    // of several lines under shorter ones, which no height of the list avoids at every scroll)
    // is left out, the list's background in its place, until the list scrolls it into view.
    // Whether the paint event was taken.
    bool leaveOutCutRow(QPaintEvent *event)
    {
        auto *view = qobject_cast<QAbstractItemView *>(m_box);
        if (!view || m_painting) return false;
        const int top = cutRowTop(view);
        if (top < 0) return false;
        QWidget *shown = view->viewport();
        const QRegion drawn =
            event->region() - QRect(0, top, shown->width(), shown->height() - top);
        if (!drawn.isEmpty()) {
            QPaintEvent whole(drawn);
            const QScopedValueRollback<bool> painting(m_painting, true);
            QCoreApplication::sendEvent(shown, &whole);
        }
        return true;
    }

    bool overLeftOutRow(const QPoint &at) const
    {
        const auto *view = qobject_cast<const QAbstractItemView *>(m_box);
        const int top = view ? cutRowTop(view) : -1;
        return top >= 0 && at.y() >= top;
    }

    void snap()
    {
        // A list's model tells that its rows went as the list is destroyed, when the list is
        // a plain widget already. A list that lays its rows out while the snap measures them
        // asks for the snap again: the snap under way takes the rows as laid out.
        if (m_snapping || !qobject_cast<QAbstractScrollArea *>(m_box)) return;
        const QScopedValueRollback<bool> snapping(m_snapping, true);
        // A hidden box placed anew hears of it only when shown: a height other than the snapped
        // one, found before the box snaps again, is the new placement.
        if (m_snapped >= 0 && m_box->height() != m_snapped) m_placed = m_box->height();
        // A new height may take a scroll bar across the box away or bring it (a text box lays
        // its lines out again at a width it had not laid them out at yet, and a line wider than
        // the old width is gone): the height is taken again for the view the box then has, until
        // it stays.
        for (int pass = 0; pass < 3; ++pass) {
            // The rows first: a list lays them out at its width as they are measured, which
            // may bring a scroll bar across it or take it away.
            const double tallest = tallestRow();
            const int height = wholeRowsHeight(m_placed, chrome(), lead(), rowHeight(), tallest);
            m_snapped = height;
            if (height == m_box->height()) return;
            m_box->resize(m_box->width(), height);
        }
    }

    // The height of the tallest row of a list whose long rows wrap onto further lines, as the
    // list lays its rows out at its present width (0 for any other box).
    double tallestRow() const
    {
        const auto *list = qobject_cast<const QListView *>(m_box);
        if (!list || !list->wordWrap() || !list->model()) return 0;
        int tallest = 0;
        const int rows = list->model()->rowCount(list->rootIndex());
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index =
                list->model()->index(r, list->modelColumn(), list->rootIndex());
            tallest = std::max(tallest, list->visualRect(index).height());
        }
        return tallest > 0 ? tallest + 2 * list->spacing() : 0;
    }

    // The height of each row the box shows (0 while a list has no rows).
    double rowHeight() const
    {
        if (const auto *list = qobject_cast<const QListView *>(m_box)) {
            if (list->model() && list->model()->rowCount(list->rootIndex()) > 0)
                return list->sizeHintForRow(0) + 2 * list->spacing();
        } else if (const auto *text = qobject_cast<const QPlainTextEdit *>(m_box)) {
            return lineHeight(text->font());
        }
        return 0;
    }

    // What stands over the first row in the view: a plain text box's document margin (none in
    // a text field, which keeps its distance from the frame around its view).
    double lead() const
    {
        const auto *text = qobject_cast<const QPlainTextEdit *>(m_box);
        return text ? text->document()->documentMargin() : 0.0;
    }

    // The frame and any margin over the view (a text field's), the frame under it, and a
    // scroll bar across the box while it shows.
    int chrome() const
    {
        int pixels = m_box->viewport()->y() + m_box->frameWidth();
        const QScrollBar *across = m_box->horizontalScrollBar();
        if (m_box->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
            (m_box->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
             across->isVisibleTo(m_box)))
            pixels += across->sizeHint().height();
        return pixels;
    }

    QAbstractScrollArea *m_box;
    int m_placed = 0;
    int m_snapped = -1;
    bool m_snapping = false;
    bool m_painting = false;
};

WholeRows *wholeRowsOf(const QAbstractScrollArea *box)
{
    return static_cast<WholeRows *>(
        box->findChild<QObject *>(QStringLiteral("zorvikWholeRows"), Qt::FindDirectChildrenOnly));
}

} // namespace

void keepWholeRows(QAbstractScrollArea *box)
{
    if (!wholeRowsOf(box)) new WholeRows(box);
}

bool keepsWholeRows(const QAbstractScrollArea *box)
{
    return wholeRowsOf(box) != nullptr;
}

void snapWholeRows(QAbstractScrollArea *box)
{
    if (WholeRows *rows = wholeRowsOf(box)) rows->snapAgain();
}

int placedHeight(const QAbstractScrollArea *box)
{
    const WholeRows *rows = wholeRowsOf(box);
    return rows ? rows->placed() : box->height();
}

QRect placedGeometry(const QWidget *control)
{
    QRect g = control->geometry();
    if (const auto *box = qobject_cast<const QAbstractScrollArea *>(control))
        g.setHeight(placedHeight(box));
    return g;
}

} // namespace zorvik::ui
