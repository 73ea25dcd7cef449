#pragma once
// The task on screen and its countdown, free of widgets: which task is current, the time left,
// the guidance, the time running out, the solution and whether the answer takes text. The
// tasks window asks its questions, hands the commands here and draws what they report.

#include "content/lessonstate.h"

#include <QList>
#include <QString>

namespace zorvik::tasks {

// What a command or a tick did, in the order it happened. The window draws each from the
// model's state.
enum class TaskEvent {
    AnswerUnlocked,   // the answer field takes text again (a task with time left was chosen)
    TaskShown,        // statement, emptied guidance and solution, the task's typed answer
    CountdownStarted, // the task's countdown starts from its full time, the clock emptied
    ClockChanged,     // the remaining-time text changed
    OneMinuteLeft,    // 60.0 seconds are left
    TenSecondsLeft,   // 10.0 seconds are left
    GuidanceShown,    // the guidance field got its text
    TimeUp,           // the time ran out: the answer field takes no more text
    SolutionShown,    // the solution field got the author's solution (possibly empty)
    NoAccessShown, // the solution field got "Нямате достъп за раглеждане на решението!"
};
using TaskEvents = QList<TaskEvent>;

class TaskModel
{
  public:
    explicit TaskModel(content::LessonState &state);

    // --- what is true now ---
    // Current_Task: the task whose answer the answer field holds (task 1 before any is shown).
    int currentTask() const { return m_currentTask; }
    // The task on screen, 0 until the first one is shown.
    int shownTask() const { return m_shown ? m_currentTask : 0; }
    qint64 remainingTenths() const { return m_remainingTenths; }
    // The remaining-time label: whole seconds, empty when a countdown starts or is over.
    const QString &clockText() const { return m_clock; }
    // The time ran out on the answer field: it takes no text until a task with time is chosen.
    bool answerLocked() const { return m_answerLocked; }
    // The tick has shown the solution (or the no-access message) and has nothing left to do
    // until another task is shown.
    bool solutionDone() const { return m_solutionDone; }
    const QString &statement() const { return m_statement; }
    const QString &guidance() const { return m_guidance; }
    const QString &solution() const { return m_solution; }

    // --- commands ---
    // A task was chosen (before any question about it): a task whose stored limit is above 0
    // makes the answer field writable; a run-out one leaves it as it is.
    TaskEvents chooseTask(int n);
    // Whether choosing task n asks if the pupil takes on a difficult task.
    bool asksDifficulty(int n) const;
    // Shows task n: the answer typed for the current task is stored, the countdown restarts
    // when n is not the countdown task, and n becomes the current and countdown task.
    TaskEvents showTask(int n, const QString &currentAnswer);
    // Stores the answer typed for the task on screen (leaving the window).
    void storeAnswer(const QString &answer);
    // One 100 ms step of the countdown.
    TaskEvents tick();

  private:
    void setClock(const QString &text, TaskEvents &events);
    void showGuidance(TaskEvents &events);
    void showSolution(TaskEvents &events);
    void showSolutionOrNoAccess(TaskEvents &events);
    void timeUp(TaskEvents &events);

    content::LessonState &m_state;
    int m_currentTask = 1;
    bool m_shown = false;
    qint64 m_remainingTenths = 0;
    QString m_clock;
    bool m_answerLocked = false;
    bool m_solutionDone = false;
    QString m_statement;
    QString m_guidance;
    QString m_solution;
};

} // namespace zorvik::tasks
