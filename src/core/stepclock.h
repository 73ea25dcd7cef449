#pragma once
// The countdowns step every 100 ms of real time. Their timers fire every 100 ms while the
// event loop is free; a firing that comes late (a long paste, a busy machine) is made up at
// the next one, so that the seconds shown keep pace with the clock on the wall.

#include <QElapsedTimer>
#include <functional>

namespace zorvik::ui {

class StepClock
{
  public:
    explicit StepClock(qint64 stepMs = 100) : m_stepMs(stepMs) {}

    // Counting starts now; the time before it does not count.
    void start();
    // The whole steps passed since the last ones taken, now taken: 0 when less than a step
    // has passed, 3 for a firing 300 ms after the last step.
    int take();

  private:
    qint64 now() const;

    qint64 m_stepMs;
    QElapsedTimer m_wall;
    qint64 m_counted = 0; // the time up to which steps were taken
};

// The clock every StepClock reads, in milliseconds: the monotonic clock, unless a test gives
// its own (an empty function gives the monotonic clock back).
void setStepClockSource(std::function<qint64()> nowMs);

} // namespace zorvik::ui
