#pragma once
// A lesson window over a session of its own, built as startLesson() builds them (the session
// started first, which reads the configuration): for tests that start from stores made in code.

#include "lesson/lessonsession.h"
#include "lesson/lessonwindow.h"

#include <memory>

namespace zorvik::testing {

class LessonOnScreen
{
  public:
    explicit LessonOnScreen(content::LessonState &state)
        : m_session(std::make_unique<lesson::LessonSession>(state))
    {
        m_session->start();
        m_window = std::make_unique<lesson::LessonWindow>(*m_session);
    }

    lesson::LessonWindow *get() const { return m_window.get(); }
    lesson::LessonWindow *operator->() const { return m_window.get(); }
    lesson::LessonWindow &operator*() const { return *m_window; }
    // The window goes first, then the session with the windows it built.
    void reset()
    {
        m_window.reset();
        m_session.reset();
    }

  private:
    std::unique_ptr<lesson::LessonSession> m_session;
    std::unique_ptr<lesson::LessonWindow> m_window;
};

} // namespace zorvik::testing
