#pragma once
// The appearance window "Cwiat": colours from red, green and blue, font face and size.

#include "content/lessonstate.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace zorvik::appearance {

class AppearanceWindow;

// Opens the appearance window for the lesson: the look is captured from the lesson window,
// then the window is shown (built anew when it was closed, only raised when it is open).
// "Запис" applies the look to the controls of the three windows, found by their names.
class AppearanceLauncher : public QObject
{
    Q_OBJECT
public:
    AppearanceLauncher(content::LessonState &state, QWidget *lessonWindow, QWidget *tasksWindow,
                       QWidget *focusView, QObject *parent = nullptr);
    void open();
    // The open window, or nullptr when it is closed.
    AppearanceWindow *window() const;

private:
    content::LessonState &m_state;
    QWidget *m_lesson;
    QWidget *m_tasks;
    QWidget *m_focus;
    QPointer<AppearanceWindow> m_window;
};

} // namespace zorvik::appearance
