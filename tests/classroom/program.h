#pragma once
// The whole program built as main() builds it, in a fresh lesson folder, with the switches a
// classroom configuration turns on.

#include "content/lessonstate.h"
#include "lesson/lessonwindow.h"
#include "scriptedprompt.h"
#include "tempcwd.h"
#include "ui/drive.h"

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
    {
        ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
        for (int n : switches)
            content::setItem(state.switchList, n, QStringLiteral("1"));
        // The folder has no configuration file: the start-up says so once.
        prompt.answer(ui::Answer::Ok);
        window = std::make_unique<lesson::LessonWindow>(state);
    }
    ~Program()
    {
        window.reset();
        ui::setDriveTypeProbe(nullptr);
    }

    lesson::LessonWindow *lesson() const { return window.get(); }

    TempCwd cwd;
    ScriptedPrompt prompt;
    content::LessonState state = content::builtInLesson();
    std::unique_ptr<lesson::LessonWindow> window;
};

} // namespace zorvik::testing
