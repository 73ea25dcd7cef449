/*
 * Runs the plan's reading countdown on 1-based arrays whose slot 0 is reused: m_planTime[0] is the
 * chosen row and m_planSeen[0] the number of rows not yet covered. start() must run first.
 * choose() picks a row and may restart its time, and tick() passes every tenth firing to
 * countdownStep(). Each command returns the events it caused, in order, and the setters add one
 * only when a flag really changes.
 */
#include "readingmodel.h"

#include <algorithm>

namespace zorvik::lesson {

using content::Switch;

namespace {

// A reading time as the countdown uses it: whole seconds, at least one, so that every row can
// be covered and the tape never divides by zero.
std::int16_t readingSeconds(qint64 value)
{
    // Example: a time of 0 or below becomes 1, and 40000 becomes 32767, the largest value an int16
    // holds.
    return std::int16_t(std::clamp<qint64>(value, 1, 32767));
}

} // namespace

ReadingModel::ReadingModel(const content::LessonState &state) : m_state(state) {}

void ReadingModel::start()
{
    m_tickCount = 0;
    // A negative count becomes 0 and a count above 50 is cut to 50, so every row fits the arrays.
    m_planCount = std::clamp(m_state.planCount(), 0, kMaxPlanRows);
    m_planTime[0] = 0;
    for (int i = 1; i <= m_planCount; ++i) {
        m_planSeen[std::size_t(i)] = 0;
        m_planTime[std::size_t(i)] = std::int16_t(readingTime(i));
    }
    m_planSeen[0] = std::uint8_t(m_planCount);
    m_planListEnabled = m_state.switchOn(Switch::Plan);
    m_readingTapeShown = m_state.switchOn(Switch::ReadingTape);
    if (m_state.switchOn(Switch::ReadingTape)) m_tapeSteps = 10;
    // "Задачи/Речник" waits for the plan unless switch 16 opens it; a lesson without plan
    // entries has nothing to read first.
    m_tasksAvailable = m_state.switchOn(Switch::TasksFromStart) || m_planCount == 0;
}

int ReadingModel::readingTime(int r) const
{
    return readingSeconds(m_state.readingTime(r));
}

ReadingEvents ReadingModel::choose(int r)
{
    ReadingEvents events;
    // A row past the arrays, or a plan that is switched off, changes nothing and reports no
    // events.
    if (r < 1 || r > kMaxPlanRows || !m_state.switchOn(Switch::Plan)) return events;
    m_planTime[0] = std::int16_t(r);
    events << ReadingEvent::RowChosen;
    const auto row = std::size_t(r);
    // Only a row not yet covered restarts. With ResumeReadingTime it keeps the seconds it has
    // left, at least 1; otherwise it gets its whole time again.
    if (m_planSeen[row] == 0) {
        const std::int16_t t = m_state.switchOn(Switch::ResumeReadingTime)
                                   ? readingSeconds(m_planTime[row])
                                   : std::int16_t(readingTime(r));
        m_planTime[row] = t;
        m_tapeSteps = t;
        events << ReadingEvent::ReadingRestarted;
    }
    if (!m_state.switchOn(Switch::PlanStaysEnabled)) setPlanListEnabled(false, events);
    return events;
}

ReadingEvents ReadingModel::tick()
{
    ++m_tickCount;
    // Firings 10, 20, 30 and so on each run one step; the others do nothing.
    if (m_tickCount % 10 == 0) return countdownStep();
    return {};
}

ReadingEvents ReadingModel::countdownStep()
{
    ReadingEvents events;
    const int r = chosenRow();
    if (r < 1 || r > m_planCount) return events;
    const auto row = std::size_t(r);
    const std::int16_t b = m_planTime[row];
    // A covered row stays at 0, so choosing it again only hides the tape and makes the list
    // usable.
    if (b == 0) {
        // The chosen row has no time left: the tape goes and the plan list is usable again.
        setReadingTapeShown(false, events);
        setPlanListEnabled(true, events);
        return events;
    }
    if (m_state.switchOn(Switch::ReadingTape) && b > 0) {
        setReadingTapeShown(true, events);
        setTasksAvailable(false, events);
    }
    m_planTime[row] = std::int16_t(b - 1);
    events << ReadingEvent::SecondRead;
    if (m_planTime[row] == 0) {
        m_planSeen[row] = 1;
        // Example: with 3 rows, covering the last uncovered one takes this count from 1 to 0.
        m_planSeen[0] = std::uint8_t(m_planSeen[0] - 1);
        events << ReadingEvent::RowCovered;
        if (m_planSeen[0] == 0) {
            events << ReadingEvent::PlanCovered;
            setTasksAvailable(true, events);
        }
        if (m_state.switchOn(Switch::TasksFromStart)) setTasksAvailable(true, events);
    }
    return events;
}

void ReadingModel::setPlanListEnabled(bool on, ReadingEvents &events)
{
    if (m_planListEnabled == on) return;
    m_planListEnabled = on;
    events << ReadingEvent::PlanListChanged;
}

void ReadingModel::setReadingTapeShown(bool on, ReadingEvents &events)
{
    if (m_readingTapeShown == on) return;
    m_readingTapeShown = on;
    events << ReadingEvent::ReadingTapeChanged;
}

void ReadingModel::setTasksAvailable(bool on, ReadingEvents &events)
{
    if (m_tasksAvailable == on) return;
    m_tasksAvailable = on;
    events << ReadingEvent::TasksChanged;
}

} // namespace zorvik::lesson
