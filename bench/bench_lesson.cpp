// Google Benchmark figures of the lesson's hot paths: one relayout of all placed controls, one
// 100 ms tick of either timer while its countdown runs, and loading the whole lesson content.
// The lesson is started as main() starts it, under the offscreen platform, in a temporary
// folder; no event loop runs, so the real timers never fire and only the called slot is timed.

#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "core/drive.h"
#include "lesson/lessonwindow.h"
#include "start.h"
#include "tasks/taskswindow.h"
#include "ui/prompt.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace zorvik;

namespace {

// Start-up without a configuration file shows its message; here it is answered at once.
class QuietPrompt final : public ui::Prompt
{
  public:
    ui::Answer ask(QWidget *, const ui::Message &) override { return ui::Answer::No; }
};

// A lesson whose countdowns last long enough to be ticked millions of times: the plan open,
// every row reading for 32767 s, task 1 at level 3 (x1000) with 32767 s.
void makeLong(content::LessonState &state)
{
    for (int n = 1; n <= 40; ++n)
        content::setItem(state.switchList, n, QStringLiteral("0"));
    for (int n : {1, 3, 4, 5, 6, 10, 13, 16, 17, 19, 24})
        content::setItem(state.switchList, n, QStringLiteral("1"));
    for (int r = 1; r <= state.planCount(); ++r)
        content::setItem(state.wremena[2], r, QStringLiteral("32767"));
    content::setItem(state.wremena[4], 1, QStringLiteral("3"));
    content::setItem(state.wremena[1], 1, QStringLiteral("32767"));
}

struct Lesson
{
    QTemporaryDir dir;
    QString oldDir = QDir::currentPath();
    QuietPrompt prompt;
    std::unique_ptr<app::Lesson> started = start(dir.path(), prompt);
    std::unique_ptr<lesson::LessonWindow> &window = started->window;

    static std::unique_ptr<app::Lesson> start(const QString &folder, QuietPrompt &prompt)
    {
        ui::setPrompt(&prompt);
        app::StartOptions options;
        options.prepare = makeLong;
        return app::startLesson(folder, options);
    }
    Lesson() { window->session().readingTimer()->stop(); }
    ~Lesson()
    {
        started.reset();
        ui::setPrompt(nullptr);
        QDir::setCurrent(oldDir);
    }
};

void BM_Relayout(benchmark::State &s)
{
    Lesson lesson;
    const float w = 11880, h = 8190;
    bool big = false;
    for (auto _ : s) {
        // Two sizes in turn, so that every control really moves.
        big = !big;
        lesson.window->placeControls(big ? w * 1.5f : w, big ? h * 1.25f : h);
    }
}
BENCHMARK(BM_Relayout);

void BM_Timer1Tick(benchmark::State &s)
{
    Lesson lesson;
    lesson.window->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"))->setCurrentRow(0);
    if (lesson.window->session().reading().planTime(0) != 1) {
        s.SkipWithError("the plan row did not start its countdown");
        return;
    }
    for (auto _ : s)
        lesson.window->session().onTimer1(); // nine plain firings in ten, one countdown step
    if (lesson.window->session().reading().planSeen(1) != 0)
        s.SkipWithError("the countdown ran out during the benchmark");
}
// A fixed count, well inside the first row's reading time (327670 firings).
BENCHMARK(BM_Timer1Tick)->Iterations(300000);

void BM_TaskTimerTick(benchmark::State &s)
{
    Lesson lesson;
    lesson.window->openTasks();
    tasks::TasksWindow *tasks = lesson.window->session().tasksWindow();
    tasks->taskTimer()->stop();
    if (!tasks->isVisible()) {
        s.SkipWithError("the tasks window did not open");
        return;
    }
    for (auto _ : s)
        tasks->onTaskTimer();
}
BENCHMARK(BM_TaskTimerTick);

void BM_LoadLesson(benchmark::State &s)
{
    for (auto _ : s) {
        content::LessonState state = content::builtInLesson();
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_LoadLesson);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
