// The interactions a class feels, each timed from the user's action to its window drawn: the
// command is triggered (or the row clicked) as the tests do it, then the event loop runs until
// the window's widgets have painted and nothing more is pending. Offscreen platform, one
// process; every interaction is repeated and the first, the median and the slowest run are
// printed, with the bound of one frame at 60 Hz (16 ms). A new lesson window is left to go idle
// before it is used, as a class leaves it before its first action; the work it does at idle is
// timed apart.
//
//     bench_interactions [REPETITIONS [PART-OF-A-NAME]]
//
// Run it under a fontconfig configuration with extra font families (bench/run.sh does) to see
// the appearance window with many faces installed.

#include "appearance/appearancewindow.h"
#include "appearance/focusview.h"
#include "content/lessonstate.h"
#include "core/drive.h"
#include "lesson/lessonwindow.h"
#include "lesson/plan.h"
#include "start.h"
#include "tasks/taskswindow.h"
#include "ui/prompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QListWidget>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace zorvik;

namespace {

// Every question is answered Yes at once ("change the task?").
class YesPrompt final : public ui::Prompt
{
  public:
    ui::Answer ask(QWidget *, const ui::Message &) override { return ui::Answer::Yes; }
};

// Counts the paint events of the widgets of one top-level window, found by its name.
class PaintCounter : public QObject
{
  public:
    QString window;
    int paints = 0;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget *w = static_cast<QWidget *>(watched)->window();
            if (w && w->objectName() == window) ++paints;
        }
        return false;
    }
};

PaintCounter *counter = nullptr;

// Times the work the lesson window queues for itself at idle (after its first paint it readies
// the faces of the windows opened later): one queued call after another, each a slice the user
// could meet.
class Application : public QApplication
{
  public:
    using QApplication::QApplication;
    int idleSlices = 0;
    double idleMs = 0, longestSliceMs = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::MetaCall || receiver->objectName() != QLatin1String("Zorvik"))
            return QApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        ++idleSlices;
        idleMs += ms;
        longestSliceMs = std::max(longestSliceMs, ms);
        return handled;
    }
};

// A user's first action comes once the program is idle: runs the event loop until nothing has
// been queued to the lesson window for 200 ms (at most 5 s).
void settle()
{
    auto *app = static_cast<Application *>(QCoreApplication::instance());
    QElapsedTimer clock;
    clock.start();
    qint64 quietSince = 0;
    int slices = app->idleSlices;
    while (clock.elapsed() < 5000 && clock.elapsed() - quietSince < 200) {
        QTest::qWait(10);
        if (app->idleSlices != slices) {
            slices = app->idleSlices;
            quietSince = clock.elapsed();
        }
    }
}

// Runs the event loop until the window has painted and a pass brings no further paint.
bool drainUntilDrawn()
{
    int before = -1;
    for (int pass = 0; pass < 20; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (counter->paints > 0 && counter->paints == before) return true;
        before = counter->paints;
    }
    return counter->paints > 0;
}

// A lesson with every feature switched on except the question before a hard task and the
// scrambled texts (this lesson's texts are stored plain: unscrambling them would show noise
// full of control characters, which no face draws), and a long reading time, so that nothing
// runs out while it is measured.
void openLesson(content::LessonState &state)
{
    for (int n = 1; n <= 40; ++n)
        content::setItem(state.switchList, n, QStringLiteral("1"));
    content::setItem(state.switchList, 25, QStringLiteral("0"));
    content::setItem(state.switchList, int(content::Switch::ScrambledTexts), QStringLiteral("0"));
}

struct Lesson
{
    std::unique_ptr<app::Lesson> started = start();
    content::LessonState &state = started->state;
    std::unique_ptr<lesson::LessonWindow> &window = started->window;

    static std::unique_ptr<app::Lesson> start()
    {
        app::StartOptions options;
        options.prepare = openLesson;
        return app::startLesson(QString(), options);
    }

    Lesson()
    {
        counter->window = QStringLiteral("Zorvik");
        drainUntilDrawn();
        settle();
        static bool told = false;
        auto *app = static_cast<Application *>(QCoreApplication::instance());
        if (!std::exchange(told, true) && app->idleSlices > 0)
            std::printf("  (the first lesson window, after its first paint, at idle: %.1f ms in %d "
                        "slices, the longest %.1f ms)\n",
                        app->idleMs, app->idleSlices, app->longestSliceMs);
    }
    template <typename T> T *find(QObject *owner, const char *name)
    {
        return owner->findChild<T *>(QString::fromLatin1(name));
    }
    void trigger(QObject *owner, const char *name) { find<QAction>(owner, name)->trigger(); }
    // Whether the plan row with this text shows a picture of its own.
    bool hasPicture(const QString &rowText) const
    {
        const int entry = lesson::matchPlanEntry(state.planZorvik, rowText);
        return entry >= 0 && state.planPicture(entry);
    }
    void openTasks() { trigger(window.get(), "mnu_Wyprosi"); }
    void backToLesson() { trigger(window->session().tasksWindow(), "mnu_IzhodN"); }
    appearance::AppearanceWindow *openAppearance()
    {
        trigger(window.get(), "mnu_Cwqt");
        return window->appearance()->window();
    }
};

struct Interaction
{
    const char *name;
    const char *window; // the top-level window that must be drawn
    // Prepares one run (not timed) and returns the timed action; `done` undoes it afterwards.
    std::function<std::function<void()>(Lesson &)> prepare;
    std::function<void(Lesson &)> done = [](Lesson &) {};
    bool freshLesson = false; // a new lesson window for every run
};

// The timed part, kept out of line so that callgrind can count it alone
// (--toggle-collect='*runTimed*').
[[gnu::noinline]] bool runTimed(const std::function<void()> &act)
{
    act();
    return drainUntilDrawn();
}

struct Figures
{
    double first = 0, median = 0, slowest = 0;
};

Figures measure(const Interaction &interaction, int repetitions, std::unique_ptr<Lesson> &shared)
{
    std::vector<double> ms;
    for (int i = 0; i < repetitions; ++i) {
        if (interaction.freshLesson || !shared) {
            shared.reset();
            shared = std::make_unique<Lesson>();
        }
        Lesson &lesson = *shared;
        const std::function<void()> act = interaction.prepare(lesson);
        drainUntilDrawn();
        counter->window = QString::fromLatin1(interaction.window);
        counter->paints = 0;
        QElapsedTimer clock;
        clock.start();
        const bool drawn = runTimed(act);
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        if (!drawn) {
            std::fprintf(stderr, "%s: the window %s was not drawn\n", interaction.name,
                         interaction.window);
            std::exit(1);
        }
        ms.push_back(elapsed);
        interaction.done(lesson);
        counter->window = QStringLiteral("-");
        drainUntilDrawn();
    }
    Figures f;
    f.first = ms.front();
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.slowest = ms.back();
    return f;
}

} // namespace

// The offscreen platform's notes on what it cannot do (raise a window, size hints) say nothing
// about the figures.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("does not support"))) return;
    if (type != QtDebugMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
    Application app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    YesPrompt prompt;
    ui::setPrompt(&prompt);
    PaintCounter paints;
    counter = &paints;
    app.installEventFilter(&paints);

    const std::vector<Interaction> interactions = {
        {"open the tasks window (first time)", "Zorvik_n",
         [](Lesson &l) { return [&l] { l.openTasks(); }; }, [](Lesson &l) { l.backToLesson(); },
         true},
        {"open the tasks window (again)", "Zorvik_n",
         [](Lesson &l) {
             l.window->session().tasksWindow();
             return [&l] { l.openTasks(); };
         },
         [](Lesson &l) { l.backToLesson(); }},
        {"go back to the lesson", "Zorvik",
         [](Lesson &l) {
             l.openTasks();
             return [&l] { l.backToLesson(); };
         }},
        {"choose another task (click on its row)", "Zorvik_n",
         [](Lesson &l) {
             l.openTasks();
             auto *list = l.find<QListWidget>(l.window->session().tasksWindow(), "List_Un(1)");
             const int row = list->currentRow() == 1 ? 0 : 1;
             return [list, row] {
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                   list->visualItemRect(list->item(row)).center());
             };
         },
         [](Lesson &l) { l.backToLesson(); }},
        {"choose a plan point with a picture (the lesson's first picture)", "Zorvik",
         [](Lesson &l) {
             auto *plan = l.find<QListWidget>(l.window.get(), "List_Ur(0)");
             int row = 0;
             while (row < plan->count() && !l.hasPicture(plan->item(row)->text()))
                 ++row;
             if (row == plan->count()) {
                 std::fprintf(stderr, "no plan point shows a picture\n");
                 std::exit(1);
             }
             return [plan, row] { plan->setCurrentRow(row); };
         },
         [](Lesson &) {}, true},
        {"open the appearance window", "Cwiat",
         [](Lesson &l) { return [&l] { l.openAppearance(); }; },
         [](Lesson &l) { l.window->appearance()->window()->close(); }},
        {"\"Запис\" of a new look (colour, face, size)", "Zorvik",
         [](Lesson &l) {
             l.window->session().tasksWindow();
             l.window->session().focusView();
             appearance::AppearanceWindow *look = l.openAppearance();
             drainUntilDrawn();
             l.find<QAbstractButton>(look, "Option1(1)")->click();
             l.find<QSlider>(look, "Slider1(0)")->setSliderPosition(std::rand() % 256);
             auto *faces = l.find<QListWidget>(look, "List_font(0)");
             faces->setCurrentRow(std::rand() % faces->count());
             auto *sizes = l.find<QListWidget>(look, "List_font(1)");
             sizes->setCurrentRow(std::rand() % sizes->count());
             return [&l, look] { l.trigger(look, "mnu_zapis"); };
         }},
        {"focus view at size 40 with the curriculum text (12,797 characters)", "Zorvik_Zad",
         [](Lesson &l) {
             l.window->showInformation(3);
             content::setItem(l.state.listUr1, 5, QStringLiteral("15")); // 40 points
             return [&l] { l.trigger(l.window.get(), "mnu_Fokus"); };
         },
         [](Lesson &l) { l.window->session().focusView()->hide(); }},
        {"focus view: choose size 40 for the curriculum text (from 10)", "Zorvik_Zad",
         [](Lesson &l) {
             l.window->showInformation(3);
             content::setItem(l.state.listUr1, 5, QStringLiteral("0")); // 10 points
             l.trigger(l.window.get(), "mnu_Fokus");
             auto *sizes = l.find<QComboBox>(l.window->session().focusView(), "List_font");
             return [sizes] { sizes->setCurrentIndex(15); };
         },
         [](Lesson &l) { l.window->session().focusView()->hide(); }},
        {"full screen (F11 or its command), lesson window", "Zorvik",
         [](Lesson &l) {
             if (l.window->isFullScreen()) l.window->toggleFullScreen();
             return [&l] { l.trigger(l.window.get(), "fullScreen"); };
         }},
        {"back from full screen, lesson window", "Zorvik",
         [](Lesson &l) {
             if (!l.window->isFullScreen()) l.window->toggleFullScreen();
             return [&l] { l.trigger(l.window.get(), "fullScreen"); };
         }},
    };

    std::printf("interactions, action to window drawn, %d runs each (offscreen, %s, %d font "
                "families installed):\n",
                repetitions,
                qPrintable(QGuiApplication::primaryScreen()->size().width() > 0
                               ? QStringLiteral("screen %1x%2")
                                     .arg(QGuiApplication::primaryScreen()->size().width())
                                     .arg(QGuiApplication::primaryScreen()->size().height())
                               : QString()),
                int(QFontDatabase::families().size()));
    std::printf("  %-70s %8s %8s %8s\n", "", "first", "median", "slowest");
    std::unique_ptr<Lesson> shared;
    for (const Interaction &interaction : interactions) {
        if (!QString::fromUtf8(interaction.name).contains(only)) continue;
        const Figures f = measure(interaction, repetitions, shared);
        std::printf("  %-70s %5.1f ms %5.1f ms %5.1f ms%s\n", interaction.name, f.first, f.median,
                    f.slowest, f.median > 16.0 ? "  over 16 ms" : "");
        std::fflush(stdout);
    }
    shared.reset();
    ui::setPrompt(nullptr);
    QDir::setCurrent(QDir::rootPath());
    return 0;
}
