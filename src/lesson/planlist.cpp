#include "planlist.h"

#include "ui/wholerows.h"

#include <QAccessible>
#include <QKeyEvent>

namespace zorvik::lesson {

PlanList::PlanList(QWidget *parent) : QListWidget(parent)
{
    // A row wider than the list (large text for a projector, a narrow window, the zoom) goes
    // on onto further lines rather than past the list's right edge; a row that fits is drawn
    // as it always was.
    setWordWrap(true);
    // A row is chosen when it becomes selected: by a click, the arrow keys or code. The keyboard
    // focus arriving in the list only marks a current row and chooses nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem *current = currentItem();
        if (!current || !current->isSelected()) return;
        m_rowChangedByPress = true;
        emit rowChosen(currentRow());
    });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // A click on the row that is already chosen chooses it again.
        if (!m_rowChangedByPress) emit rowChosen(row(item));
        m_rowChangedByPress = false;
    });
}

void PlanList::chooseCurrent()
{
    QListWidgetItem *current = currentItem();
    if (!current) return;
    if (current->isSelected())
        emit rowChosen(currentRow());
    else
        current->setSelected(true);
}

void PlanList::doItemsLayout()
{
    QListWidget::doItemsLayout();
    // A new width may wrap a row onto more lines or fewer: the list stays high enough for its
    // tallest row.
    ui::snapWholeRows(this);
}

void PlanList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Down && event->modifiers() == Qt::NoModifier && selectedItems().isEmpty() &&
        count() > 0) {
        // With no point chosen, the keyboard stands on the first row without choosing it:
        // the first Down chooses that row, point 1, rather than moving past it.
        setCurrentItem(item(0), QItemSelectionModel::ClearAndSelect);
        // The row was current already: the list tells no move, so the chosen row is told.
        QMetaObject::invokeMethod(this, &PlanList::tellChosenRow, Qt::QueuedConnection);
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        currentRow() >= 0) {
        emit openRequested();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void PlanList::focusInEvent(QFocusEvent *event)
{
    // After the list's own focus announcement, the chosen row's.
    QMetaObject::invokeMethod(this, &PlanList::tellChosenRow, Qt::QueuedConnection);
    QListWidget::focusInEvent(event);
}

void PlanList::mousePressEvent(QMouseEvent *event)
{
    m_rowChangedByPress = false;
    QListWidget::mousePressEvent(event);
}

void PlanList::tellChosenRow()
{
    if (!hasFocus()) return;
    if (m_chosen < 1 || m_chosen > count()) {
        QAccessibleEvent told(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&told);
        return;
    }
    QListWidgetItem *chosen = item(m_chosen - 1);
    if (currentItem() != chosen || !chosen->isSelected()) {
        const QSignalBlocker block(this); // the row is chosen already: nothing runs again
        setCurrentItem(chosen, QItemSelectionModel::ClearAndSelect);
    }
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(this);
    if (QAccessibleInterface *row = list ? list->focusChild() : nullptr) {
        QAccessibleEvent focus(row, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace zorvik::lesson
