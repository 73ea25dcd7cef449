#include "leveltypedialog.h"

#include "taskrules.h"
#include "ui/screenfit.h"
#include "ui/textzoom.h"
#include "ui/twips.h"
#include "ui/wholerows.h"
#include "ui/widgets.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>

namespace zorvik::tasks {
namespace {

// A list of the dialog as the keyboard drives it: the arrow keys (and Page, Home, End) move the
// current entry without choosing it, so that a screen reader reads the entries one by one;
// Enter or Space chooses the current entry. A click chooses as before.
class EntryList final : public QListWidget
{
  public:
    using QListWidget::QListWidget;

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override
    {
        if (event && event->type() == QEvent::KeyPress &&
            static_cast<const QKeyEvent *>(event)->key() != Qt::Key_Space)
            return QItemSelectionModel::NoUpdate;
        return QListWidget::selectionCommand(index, event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            currentItem()) {
            setCurrentItem(currentItem(), QItemSelectionModel::ClearAndSelect);
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

} // namespace

void insertSorted(QListWidget *list, const QString &text)
{
    int lo = 0;
    int hi = list->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (ui::listBoxLess(text, list->item(mid)->text()))
            hi = mid;
        else
            lo = mid + 1;
    }
    list->insertItem(lo, text);
}

LevelTypeDialog::LevelTypeDialog(const content::LessonState &state, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_state(state), m_levels(new EntryList(this)),
      m_types(new EntryList(this))
{
    setObjectName(QStringLiteral("Zorvik_Glos"));
    setWindowTitle(QStringLiteral("Тип и сложност на задачи"));
    setWindowModality(Qt::NonModal);
    ui::nameControl(m_levels, QStringLiteral("Wremena(3)"), QStringLiteral("Сложност на задачите"),
                    QStringLiteral(" Описва във възходящ ред сложността на задачите "));
    ui::nameControl(m_types, QStringLiteral("Wremena(5)"), QStringLiteral("Вид на задачите"),
                    QStringLiteral("  Описва във във взъходящ ред типа решение  на задачите "));
    ui::placeTwips(m_levels, QRectF(100, 120, 7260, 915));
    ui::placeTwips(m_types, QRectF(100, 1080, 7260, 915));
    ui::keepWholeRows(m_levels);
    ui::keepWholeRows(m_types);
    ui::resizeTwips(this, 7460, 2100);
    ui::followZoom(m_levels);
    ui::followZoom(m_types);
    ui::addZoomKeys(this);
    // Escape closes the dialog without choosing, as its close box does.
    connect(ui::addWindowKey(this, QKeySequence(Qt::Key_Escape), QStringLiteral("escapeClose")),
            &QAction::triggered, this, &QWidget::hide);

    // An entry is chosen when it becomes selected (a click, the arrow keys, or code); the
    // keyboard focus arriving in a list only marks a current row and chooses nothing.
    auto chosenRow = [](QListWidget *list) {
        const QListWidgetItem *current = list->currentItem();
        return current && current->isSelected() ? list->currentRow() : -1;
    };
    connect(m_levels, &QListWidget::itemSelectionChanged, this,
            [this, chosenRow] { entryChosen(m_levels, m_types, chosenRow(m_levels)); });
    connect(m_types, &QListWidget::itemSelectionChanged, this,
            [this, chosenRow] { entryChosen(m_types, m_levels, chosenRow(m_types)); });
}

void LevelTypeDialog::present(int offered)
{
    m_filling = true;
    m_levels->clear();
    m_types->clear();
    for (int i = 1; i <= offered; ++i) {
        insertSorted(m_levels, levelEntry(m_state.taskLevelText(i), i));
        insertSorted(m_types, typeEntry(m_state.taskTypeName(i), i));
    }
    m_levels->setCurrentRow(-1);
    m_types->setCurrentRow(-1);
    m_filling = false;
    if (!isVisible()) ui::fitOnScreen(this, size(), parentWidget());
    show();
    raise();
}

void LevelTypeDialog::entryChosen(QListWidget *chosen, QListWidget *other, int row)
{
    // Clearing a list (by code, or the other view below) reports row -1: nothing was chosen.
    if (m_filling || row < 0) return;
    const QString text = chosen->item(row)->text();
    m_filling = true;
    other->setCurrentRow(-1);
    m_filling = false;
    hide();
    emit taskChosen(entryTaskPosition(text));
}

} // namespace zorvik::tasks
