#pragma once
// Starting a lesson: the one way the program comes up, for main(), the tests and the
// benchmarks alike.

#include "content/lessonstate.h"
#include "lesson/lessonwindow.h"

#include <QString>
#include <functional>
#include <memory>

namespace zorvik::app {

struct StartOptions
{
    // Changes to the lesson's stores after they are read and before the windows are built (a
    // benchmark's long countdowns, a test's switches). Nothing by default.
    std::function<void(content::LessonState &)> prepare;
    // Show the lesson window at the end of the start (a benchmark that watches the first
    // exposure shows it itself).
    bool show = true;
    // The teacher chose the folder when the program started: after message 1 (no fitting
    // configuration file there) the start offers to open the setup window on it.
    bool offerSetup = false;
    // Opens the setup window on a folder, false when it cannot; the default starts
    // zorvik-setup beside this program (or on the PATH) without waiting for it.
    std::function<bool(const QString &folder)> openSetup;
    // The carried lesson played when the folder holds none of its own; empty: KAVRI4.
    QString lesson;
    // The teacher chose the folder when the program started: a folder new to the program (no
    // lesson, no configuration file) is first asked about: which carried lesson it is for, and
    // whether a copy to change goes into it. Not asked when a lesson is given.
    bool askLesson = false;
};

// A lesson being played: its stores and its windows, for as long as the object lives.
struct Lesson
{
    QString folder;      // the lesson folder, absolute; also the current directory
    bool builtIn = true; // the built-in lesson (the folder holds no lesson, or a broken one)
    content::LessonState state;
    // The lesson behind the windows, and the window it is shown in (gone before the session).
    std::unique_ptr<lesson::LessonSession> session;
    std::unique_ptr<lesson::LessonWindow> window;
    // The lesson folder's lock: an open descriptor of the folder, held while the lesson lives
    // and taken again on a folder made anew at its path when the lesson follows it there (a
    // negative number when the folder's file system has no locks).
    std::shared_ptr<int> folderLock;

    Lesson() = default;
    Lesson(const Lesson &) = delete;
    Lesson &operator=(const Lesson &) = delete;
    ~Lesson();
};

// Starts the lesson for a folder (empty: the current directory). The folder becomes the
// current directory: its configuration file is read there, and the saved tasks and the report
// are written there. A folder that holds a lesson of its own is played from there, after a
// check: a lesson with problems is never half-shown; the folder and the first problem are told
// and the built-in lesson is offered. A folder without a lesson plays the built-in one. Then
// the session starts (it reads the configuration and takes the drive rule) and the lesson window
// is built over it, applying the switches. Leaving the lesson is the session's left() signal,
// which main() connects to the end of the program.
// One folder is played by one copy of the program at a time: a start in a folder whose lesson
// is open in another copy (or another Lesson of this one) says so and touches nothing.
// Null when nothing starts: the folder does not exist, its lesson is open already, or the
// built-in lesson was declined.
std::unique_ptr<Lesson> startLesson(const QString &folder, const StartOptions &options = {});

} // namespace zorvik::app
