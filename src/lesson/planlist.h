#pragma once
// The plan list List_Ur(0) as the pupil uses it: a row is chosen by a click, the arrow keys or
// code; a click on the chosen row chooses it again; Enter or Space shows a point's text again;
// the first Down chooses point 1. A screen reader hears the chosen row whenever the keyboard
// comes back to the list. A row wider than the list wraps onto further lines inside it, so that
// every row is read whole and the list scrolls only up and down.

#include <QListWidget>

namespace zorvik::lesson {

class PlanList : public QListWidget
{
    Q_OBJECT
  public:
    explicit PlanList(QWidget *parent = nullptr);

    // The row the lesson has chosen (1-based, 0: none yet): the keyboard coming back lands on it.
    void setChosenRow(int row) { m_chosen = row; }
    // Chooses the current row: again when it is chosen already.
    void chooseCurrent();
    // Tells a screen reader where the keyboard is in the list: on the chosen row, made current
    // and selected (the list's own focus names only the list), or in the list itself before a
    // point is chosen.
    void tellChosenRow();

    // Lays the rows out at the list's width: a row wider than the list goes on onto further
    // lines, and the list keeps showing whole rows of that height.
    void doItemsLayout() override;

  signals:
    // Row `row` (0-based) was chosen.
    void rowChosen(int row);
    // Enter or Space on a row: its text is to be shown again, the keyboard going to the text.
    void openRequested();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    int m_chosen = 0;
    bool m_rowChangedByPress = false;
};

} // namespace zorvik::lesson
