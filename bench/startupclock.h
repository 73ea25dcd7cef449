#pragma once
// The clock of the start-up benchmark. The runner puts the monotonic time at which it started the
// process into ZORVIK_BENCH_T0 (nanoseconds); the process prints the time from then to the first
// exposure of its window, once that exposure has been handled (and so painted), and quits.
// With ZORVIK_BENCH_STAY set, the window stays shown after that, for a measure from outside.
// Under callgrind, counting stops at that moment too, so that the instructions counted are
// those up to the first exposure (bench/instructions.sh); elsewhere that request does nothing.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace zorvik::bench {

inline long long monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class FirstExposure : public QObject
{
  public:
    explicit FirstExposure(QWindow *window) : m_window(window) { window->installEventFilter(this); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && !m_seen &&
            m_window->isExposed()) {
            m_seen = true;
            // After the exposure has been handled, the window's first paint is done.
            QTimer::singleShot(0, [] {
                CALLGRIND_TOGGLE_COLLECT;
                const char *t0 = std::getenv("ZORVIK_BENCH_T0");
                const long long start = t0 ? std::atoll(t0) : 0;
                std::printf("exposed_ms %.3f\n", double(monotonicNanoseconds() - start) / 1e6);
                std::fflush(stdout);
                // Kept shown when asked, to be measured from outside as a user's window.
                if (!std::getenv("ZORVIK_BENCH_STAY")) QCoreApplication::exit(0);
            });
        }
        return false;
    }

  private:
    QWindow *m_window;
    bool m_seen = false;
};

} // namespace zorvik::bench
