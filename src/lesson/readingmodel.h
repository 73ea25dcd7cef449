#pragma once
// The plan's reading countdown, free of widgets: which row is chosen, the seconds each row has
// left, the rows not yet covered, and when the plan list and "Задачи/Речник" are usable. The
// lesson window hands it the choices and the timer and draws what it reports.

#include "content/lessonstate.h"

#include <QList>
#include <array>
#include <cstdint>

namespace zorvik::lesson {

// Plan rows the reading state has room for.
constexpr int kMaxPlanRows = 50;

// What a choice or a tick did, in the order it happened.
enum class ReadingEvent {
    RowChosen,          // a plan row was chosen: its text and picture are shown
    ReadingRestarted,   // the chosen row's reading starts over: the tape takes tapeSteps() steps
    PlanListChanged,    // the plan list became usable or unusable (planListEnabled())
    ReadingTapeChanged, // the reading tape was shown or hidden (readingTapeShown())
    TasksChanged,       // "Задачи/Речник" became usable or unusable (tasksAvailable())
    SecondRead,         // one second of the chosen row's reading time went
    RowCovered,         // the chosen row's time ran out: the plan tape moves one step
    PlanCovered,        // the last row not yet covered was covered
};
using ReadingEvents = QList<ReadingEvent>;

class ReadingModel
{
  public:
    explicit ReadingModel(const content::LessonState &state);

    // Prepares the reading state from the stores and switches as the configuration left them:
    // every row's whole reading time, nothing covered, no row chosen.
    void start();

    // --- what is true now ---
    int planCount() const { return m_planCount; }
    // The chosen row (1..planCount), 0 before any row is chosen.
    int chosenRow() const { return m_planTime[0]; }
    // Seconds left of row r's reading time.
    int planTime(int r) const { return m_planTime[std::size_t(r)]; }
    // 1 when row r is covered; planSeen(0) is the number of rows not yet covered.
    int planSeen(int r) const { return m_planSeen[std::size_t(r)]; }
    int rowsLeft() const { return m_planSeen[0]; }
    // Row r's whole reading time in seconds (at least 1).
    int readingTime(int r) const;
    // The steps of the reading tape at its last restart.
    int tapeSteps() const { return m_tapeSteps; }
    std::int32_t tickCount() const { return m_tickCount; }
    bool planListEnabled() const { return m_planListEnabled; }
    bool readingTapeShown() const { return m_readingTapeShown; }
    bool tasksAvailable() const { return m_tasksAvailable; }

    // --- commands ---
    // Row r (1-based) of the plan list was chosen.
    ReadingEvents choose(int r);
    // One 100 ms firing of the timer; every tenth firing is a countdown step.
    ReadingEvents tick();
    // One second of the reading countdown.
    ReadingEvents countdownStep();

  private:
    void setPlanListEnabled(bool on, ReadingEvents &events);
    void setReadingTapeShown(bool on, ReadingEvents &events);
    void setTasksAvailable(bool on, ReadingEvents &events);

    const content::LessonState &m_state;
    int m_planCount = 0;
    std::array<std::uint8_t, kMaxPlanRows + 1> m_planSeen{};
    std::array<std::int16_t, kMaxPlanRows + 1> m_planTime{};
    std::int16_t m_tapeSteps = 1;
    std::int32_t m_tickCount = 0;
    bool m_planListEnabled = true;
    bool m_readingTapeShown = true;
    bool m_tasksAvailable = true;
};

} // namespace zorvik::lesson
