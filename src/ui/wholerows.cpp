#include "wholerows.h"

#include "textfit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>

namespace zorvik::ui {
namespace {

double lineHeight(const QFont &font)
{
    QTextLayout layout(QStringLiteral("X"), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    return line.height();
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
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void snap()
    {
        // A list's model tells that its rows went as the list is destroyed, when the list is
        // a plain widget already.
        if (m_snapping || !qobject_cast<QAbstractScrollArea *>(m_box)) return;
        // A hidden box placed anew hears of it only when shown: a height other than the snapped
        // one, found before the box snaps again, is the new placement.
        if (m_snapped >= 0 && m_box->height() != m_snapped) m_placed = m_box->height();
        double row = 0;
        double lead = 0;
        if (const auto *list = qobject_cast<const QListView *>(m_box)) {
            if (list->model() && list->model()->rowCount(list->rootIndex()) > 0)
                row = list->sizeHintForRow(0) + 2 * list->spacing();
        } else if (const auto *text = qobject_cast<const QPlainTextEdit *>(m_box)) {
            // Every line of a plain text box has the height of a line laid out in its font, its
            // leading included, as the box lays its lines out; the first line stands below the
            // document's margin (none in a text field).
            row = lineHeight(text->font());
            lead = text->document()->documentMargin();
        }
        // The frame and any margin over the view (a text field's), and the frame under it.
        int chrome = m_box->viewport()->y() + m_box->frameWidth();
        const QScrollBar *across = m_box->horizontalScrollBar();
        if (m_box->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
            (m_box->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
             across->isVisibleTo(m_box)))
            chrome += across->sizeHint().height();
        const int height = wholeRowsHeight(m_placed, chrome, lead, row);
        m_snapped = height;
        if (height == m_box->height()) return;
        m_snapping = true;
        m_box->resize(m_box->width(), height);
        m_snapping = false;
    }

    QAbstractScrollArea *m_box;
    int m_placed = 0;
    int m_snapped = -1;
    bool m_snapping = false;
};

const WholeRows *wholeRowsOf(const QAbstractScrollArea *box)
{
    return static_cast<const WholeRows *>(
        box->findChild<QObject *>(QStringLiteral("zorvikWholeRows"), Qt::FindDirectChildrenOnly));
}

} // namespace

void keepWholeRows(QAbstractScrollArea *box)
{
    if (!wholeRowsOf(box)) new WholeRows(box);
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
