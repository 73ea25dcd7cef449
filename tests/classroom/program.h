#pragma once
// The whole program started as main() starts it, in a fresh lesson folder, with the switches a
// classroom configuration turns on.

#include "core/drive.h"
#include "lesson/lessonwindow.h"
#include "scriptedprompt.h"
#include "start.h"
#include "tempcwd.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace zorvik::testing {

// Switches 1 and 3..26: every feature the lesson reads, as the demo configuration sets them.
inline std::vector<int> classroomSwitches()
{
    std::vector<int> all{1};
    for (int n = 3; n <= 26; ++n)
        all.push_back(n);
    return all;
}

class Program
{
  public:
    explicit Program(const std::vector<int> &switches = classroomSwitches())
        : started(start(switches, prompt, cwd)), state(started->state)
    {
    }
    ~Program()
    {
        started.reset();
        ui::setDriveTypeProbe(nullptr);
    }

    lesson::LessonWindow *lesson() const { return started->window.get(); }

    TempCwd cwd;
    ScriptedPrompt prompt;
    std::unique_ptr<app::Lesson> started;
    content::LessonState &state;

  private:
    static std::unique_ptr<app::Lesson> start(const std::vector<int> &switches,
                                              ScriptedPrompt &prompt, const TempCwd &cwd)
    {
        ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
        // The folder has no configuration file: the start-up says so once.
        prompt.answer(ui::Answer::Ok);
        app::StartOptions options;
        options.show = false;
        options.prepare = [&switches](content::LessonState &s) {
            for (int n : switches)
                content::setItem(s.switchList, n, QStringLiteral("1"));
        };
        auto lesson = app::startLesson(cwd.path(), options);
        if (!lesson) qFatal("the lesson did not start");
        return lesson;
    }
};

} // namespace zorvik::testing
