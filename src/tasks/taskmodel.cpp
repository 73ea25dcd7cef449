/*
 * Runs the task on screen and its countdown against the lesson state, reporting each change as
 * TaskEvents in the order it happened. showTask resets the per-task texts and restarts the
 * countdown only for a task other than the stored countdown task. tick then takes one tenth per
 * call, shows guidance when due, and at zero locks the answer, stores 0 as the task's limit and
 * delay and shows the solution. After the solution is shown, tick does nothing until showTask runs
 * again.
 */
#include "taskmodel.h"

#include "taskrules.h"

namespace zorvik::tasks {

namespace {
const QString kNoSolution = QStringLiteral("Нямате достъп за раглеждане на решението!");
// Tenths of a second: 600 is one minute, 100 is ten seconds.
constexpr qint64 kOneMinute = 600;
constexpr qint64 kTenSeconds = 100;
} // namespace

TaskModel::TaskModel(content::LessonState &state) : m_state(state) {}

TaskEvents TaskModel::chooseTask(int n)
{
    TaskEvents events;
    // A run-out task has its limit stored as 0 by timeUp, so choosing it again keeps the field
    // locked.
    if (m_state.taskLimit(n) > 0 && m_answerLocked) {
        m_answerLocked = false;
        events << TaskEvent::AnswerUnlocked;
    }
    return events;
}

bool TaskModel::asksDifficulty(int n) const
{
    return m_state.taskLevel(n) > 1 && m_state.switchOn(content::Switch::AskHardTask);
}

TaskEvents TaskModel::showTask(int n, const QString &currentAnswer)
{
    TaskEvents events;
    // Filed under the previous current task, before m_currentTask changes.
    m_state.setTypedAnswer(m_currentTask, currentAnswer);
    // Returning to the task already counting down keeps its remaining time.
    if (m_state.countdownTask() != n) {
        m_remainingTenths = taskLimitTenths(m_state, n);
        events << TaskEvent::CountdownStarted;
        setClock(QString(), events);
    }
    m_currentTask = n;
    m_shown = true;
    m_state.setCountdownTask(n);
    m_guidance.clear();
    m_solution.clear();
    m_solutionDone = false;
    m_statement = taskStatement(m_state, n);
    events << TaskEvent::TaskShown;
    return events;
}

void TaskModel::storeAnswer(const QString &answer)
{
    if (shownTask() >= 1) m_state.setTypedAnswer(shownTask(), answer);
}

TaskEvents TaskModel::tick()
{
    TaskEvents events;
    const int n = shownTask();
    // Before any task is shown, or once the solution is shown, a tick does nothing.
    if (n < 1 || m_solutionDone) return events;
    if (m_answerLocked) {
        // A task whose time ran out, chosen again: its guidance and solution come back under
        // the same switches as when its time ran out.
        m_remainingTenths = 0;
        setClock(QString(), events);
        if (m_state.switchOn(content::Switch::Guidance)) showGuidance(events);
        showSolutionOrNoAccess(events);
        return events;
    }
    if (m_remainingTenths > 0) {
        m_remainingTenths -= 1;
        setClock(countdownLabel(m_remainingTenths), events);
        if (m_remainingTenths == kOneMinute) events << TaskEvent::OneMinuteLeft;
        if (m_remainingTenths == kTenSeconds) events << TaskEvent::TenSecondsLeft;
        // With limit 300 and 251 left, elapsed is 49; a delay of 50 is due from elapsed 41, since
        // guidanceDue needs elapsed - delay above -10.
        const qint64 elapsed = taskLimitTenths(m_state, n) - m_remainingTenths;
        if (m_state.switchOn(content::Switch::Guidance) &&
            guidanceDue(elapsed, taskDelayTenths(m_state, n))) {
            showGuidance(events);
            // Later ticks still find it due with the delay at 0, but showGuidance returns early
            // while m_guidance holds text.
            m_state.setTaskDelay(n, QStringLiteral("0"));
        }
        return events;
    }
    // Reached on the tick after the remaining time hit 0, so the clock reads "0" for one tick
    // first.
    timeUp(events);
    return events;
}

void TaskModel::setClock(const QString &text, TaskEvents &events)
{
    // Equal text reports nothing: going from 251 to 250 tenths keeps "25" and adds no
    // ClockChanged.
    if (text == m_clock) return;
    m_clock = text;
    events << TaskEvent::ClockChanged;
}

void TaskModel::showGuidance(TaskEvents &events)
{
    if (!m_guidance.isEmpty()) return;
    m_guidance = taskGuidance(m_state, shownTask());
    events << TaskEvent::GuidanceShown;
}

void TaskModel::showSolution(TaskEvents &events)
{
    m_solution = taskSolution(m_state, shownTask());
    m_solutionDone = true;
    events << TaskEvent::SolutionShown;
}

void TaskModel::showSolutionOrNoAccess(TaskEvents &events)
{
    // Switch 6 off hides the solution of every task but the first.
    if (!m_state.switchOn(content::Switch::Solutions) && shownTask() > 1) {
        m_solution = kNoSolution;
        m_solutionDone = true;
        events << TaskEvent::NoAccessShown;
    } else {
        showSolution(events);
    }
}

void TaskModel::timeUp(TaskEvents &events)
{
    const int n = shownTask();
    m_answerLocked = true;
    events << TaskEvent::TimeUp;
    // Stored as 0, so chooseTask will not unlock this task and the window treats it as run out
    // when it is chosen again.
    m_state.setTaskLimit(n, QStringLiteral("0"));
    m_state.setTaskDelay(n, QStringLiteral("0"));
    showSolutionOrNoAccess(events);
}

} // namespace zorvik::tasks
