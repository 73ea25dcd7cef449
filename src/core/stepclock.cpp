/*
 * Counts whole time steps: start() sets the origin and each take() returns the steps passed since,
 * carrying the remainder; a set source replaces the wall timer.
 */
#include "stepclock.h"

#include <limits>

namespace zorvik::ui {
namespace {

std::function<qint64()> &source()
{
    static std::function<qint64()> f;
    return f;
}

} // namespace

void setStepClockSource(std::function<qint64()> nowMs)
{
    source() = std::move(nowMs);
}

qint64 StepClock::now() const
{
    if (source()) return source()();
    return m_wall.isValid() ? m_wall.elapsed() : 0;
}

void StepClock::start()
{
    m_wall.start();
    m_counted = now();
}

int StepClock::take()
{
    const qint64 passed = now() - m_counted;
    if (passed < m_stepMs) return 0;
    const qint64 steps = passed / m_stepMs;
    // Only whole steps advance the count: 250 ms gives 2 steps, and 50 ms carry over.
    m_counted += steps * m_stepMs;
    return int(std::min<qint64>(steps, std::numeric_limits<int>::max()));
}

} // namespace zorvik::ui
