#pragma once
// The level/type dialog "Zorvik_Glos": the offered tasks listed once by level and once by type
// name, each list sorted, so that tasks of one level or one type stand together. Choosing an
// entry closes the dialog and names the task list position to select.

#include "content/lessonstate.h"

#include <QWidget>

class QListWidget;

namespace zorvik::tasks {

// Inserts a text where a sorted list box would place it (see ui::listBoxLess).
void insertSorted(QListWidget *list, const QString &text);

class LevelTypeDialog : public QWidget
{
    Q_OBJECT
  public:
    explicit LevelTypeDialog(const content::LessonState &state, QWidget *parent = nullptr);

    // Fills both views with the entries of tasks 1..offered, clears their selections and
    // shows the dialog (not modal).
    void present(int offered);

    QListWidget *levelView() const { return m_levels; }
    QListWidget *typeView() const { return m_types; }

  signals:
    // An entry was chosen; the dialog is already closed.
    void taskChosen(int position);

  private:
    void entryChosen(QListWidget *chosen, QListWidget *other, int row);

    const content::LessonState &m_state;
    QListWidget *m_levels;
    QListWidget *m_types;
    bool m_filling = false;
};

} // namespace zorvik::tasks
