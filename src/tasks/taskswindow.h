#pragma once
// The tasks window "Zorvik_n": dictionary terms, questions and tasks under a time limit.

#include "content/lessonstate.h"
#include "content/placement.h"
#include "ui/widgets.h"

#include <QMainWindow>
#include <QSizeF>

class QTimer;

namespace zorvik::tasks {

class TaskModel;

class TasksWindow : public QMainWindow
{
    Q_OBJECT
  public:
    // The window shows the task state of `model` (the lesson session's); on its own it keeps
    // a task state of its own.
    TasksWindow(content::LessonState &state, TaskModel &model, QWidget *parent = nullptr);
    explicit TasksWindow(content::LessonState &state, QWidget *parent = nullptr);
    ~TasksWindow() override;

    // The face of the window's text, with the kinds of text it shows in it, to be readied before
    // the window first opens.
    static QList<ui::FaceSample> faceSamples();

    // --- the lesson's start-up, in its order ---
    // Configuration record 2: the offered labels and the caption of "Допълнително".
    void applyConfiguredOffer(const QStringList &labels, const QString &moreCaption);
    // Drive rule: "Запис" stays enabled only on fixed or removable storage.
    void applyDriveRule(bool savingAllowed);
    // Switches 1, 3, the term list fill, 4 (with the term selection), 8, 26, 11, 15, 24.
    void applyStartupSwitches();
    // Switch 14: "Допълнително" becomes enabled.
    void enableMoreMenu();

    // --- switching with the lesson window ---
    // Steps after the lesson window hid itself: Timer_n on, the first task selected when
    // nothing is selected, the window shown.
    void openFromLesson();

    QTimer *taskTimer() const;

    // The controls the lesson window lays out, each with its row of the design table.
    content::PlacedWidgets placedControls() const;
    // The controls the lesson's look reaches, by what they are.
    struct LookedControls
    {
        QWidget *thumbnail = nullptr; // Picture_Un(0)
        QList<QWidget *> fields;      // Text_Un(0..4)
        QList<QWidget *> lists;       // List_Un(0), List_Un(1)
        QWidget *clock = nullptr;     // Chasownik_Label(0)
    };
    LookedControls lookedControls() const;

    // The answer on screen is stored as the typed answer (List_Un(3)) of the task it was typed
    // for, as going back to the lesson stores it (whatever task the list has moved to).
    void keepAnswer();
    // Text typed in the focus view opened from the answer field comes back: it becomes the
    // answer of the task the view was opened for, while that task's answer still takes text.
    void takeFocusText(const QString &text);

  public slots:
    // One 100 ms step of the task countdown.
    void onTaskTimer();
    // A firing of Timer_n: one step for every 100 ms of real time passed since the last step.
    void onTaskTimerFired();

  signals:
    // "Връщане към урока": the answer is stored and Timer_n stopped; the lesson window starts
    // its own timer and shows itself; then this window hides.
    void returnToLessonRequested();
    // The thumbnail asks for the full-size viewer: the picture and the viewer's outer size.
    void pictureRequested(const zorvik::content::Picture &picture, const QSizeF &outerTwips);
    // "Фокус": the text of the last focused field, editable only for the answer field.
    void focusRequested(const QString &text, bool readOnly);

  protected:
    // The close box goes back to the lesson, like "Връщане към урока": the program never
    // stays without a window, and the answer is kept.
    void closeEvent(QCloseEvent *event) override;

  private:
    TasksWindow(content::LessonState &state, TaskModel *model, QWidget *parent);
    class Private;
    Private *d;
};

} // namespace zorvik::tasks
