// A whole lesson walked as a class walks it, step by step, with for each step the longest
// stall of the event loop and the peak memory. The lesson is the built-in one with every
// feature on (as bench_interactions), offscreen on a 1920x1080 screen:
//   every plan point chosen and its reading time stepped to the end; the tasks window; every
//   term; every offered task started (its picture), stepped past its guidance and its time-up
//   to its solution (the solution picture); an answer saved; the viewer on a task picture and
//   on a plan picture; full screen on and off; a zoom in and out; a new look from the
//   appearance window; leaving with the report.
// A stall is one action of the walk (a choice, a command, one 100 ms step of a countdown) with
// everything it queued, until nothing more is drawn; or one pass of the event loop while the
// walk waits between steps (the work at idle, pictures decoded on a worker thread and shown).
// The peak memory of a step is the process's peak resident memory during it (the peak is set
// back to the resident memory at the start of each step; the first step includes the start).
//
//     bench_walk FLOOR          prints one line per step, tab-separated:
//                               step  NAME  LONGEST_MS  PEAK_KIB  SLICES
//     bench_walk --floor        the floor: a plain Qt text window (bench/startup_floor.cpp's),
//                               shown and left idle, then full screen: floor PEAK_KIB FULL_KIB
//     bench_walk --export DIR   writes the built-in lesson as a lesson folder
//
// bench/walk.py runs it in every setting and prints the figures against the floor.

#include "appearance/appearancewindow.h"
#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "core/drive.h"
#include "lesson/lessonwindow.h"
#include "lesson/pictureviewer.h"
#include "lesson/plan.h"
#include "start.h"
#include "tasks/taskswindow.h"
#include "ui/picturelabel.h"
#include "ui/prompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace zorvik;

namespace {

// The peak resident memory (VmHWM), KiB.
qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Sets the peak back to the memory resident now.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

class YesPrompt final : public ui::Prompt
{
  public:
    ui::Answer ask(QWidget *, const ui::Message &) override { return ui::Answer::Yes; }
};

// Counts paint events, to know when an action's drawing is done.
class PaintCounter : public QObject
{
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

PaintCounter *counter = nullptr;

// Runs the event loop until a pass brings nothing more to draw.
void drain()
{
    int before = -1;
    for (int pass = 0; pass < 50 && counter->paints != before; ++pass) {
        before = counter->paints;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct Step
{
    QString name;
    double longestMs = 0;
    int slices = 0;
};

Step current;

// One stall: `act` and everything it queued, until drawn.
void slice(const std::function<void()> &act)
{
    QElapsedTimer clock;
    clock.start();
    act();
    drain();
    current.longestMs = std::max(current.longestMs, double(clock.nsecsElapsed()) / 1e6);
    ++current.slices;
}

// Waits as a class waits between two actions: pictures decoded on a worker thread arrive, the
// work at idle runs; every pass of the event loop is a stall of its own.
void settle(int passes = 30)
{
    for (int i = 0; i < passes; ++i) {
        QThreadPool::globalInstance()->waitForDone();
        slice([] { QCoreApplication::processEvents(); });
        QThread::msleep(5);
    }
}

void begin(const QString &name, bool reset = true)
{
    current = Step{name};
    if (reset) resetPeak();
}

void end()
{
    settle();
    std::printf("step\t%s\t%.2f\t%lld\t%d\n", qPrintable(current.name), current.longestMs,
                peakKiB(), current.slices);
    std::fflush(stdout);
}

template <typename T> T *child(QObject *owner, const QString &name)
{
    T *found = owner->findChild<T *>(name);
    if (!found) {
        std::fprintf(stderr, "no %s\n", qPrintable(name));
        std::exit(1);
    }
    return found;
}

void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

// Every switch on but the question before a hard task and the scrambled texts, which this
// lesson's plain texts cannot use.
void openLesson(content::LessonState &state)
{
    for (int n = 1; n <= 40; ++n)
        content::setItem(state.switchList, n, QStringLiteral("1"));
    content::setItem(state.switchList, 25, QStringLiteral("0"));
    content::setItem(state.switchList, int(content::Switch::ScrambledTexts), QStringLiteral("0"));
}

int floorWalk()
{
    // The floor of the start-up benchmark, shown and left idle, then full screen.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Прозорец"));
    for (const char *title : {"Файл", "Редакция", "Изглед", "Настройки", "Прозорец", "Помощ"}) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        menu->addAction(QStringLiteral("Отвори"));
        menu->addAction(QStringLiteral("Затвори"));
    }
    auto *inner = new QWidget(&window);
    window.setCentralWidget(inner);
    auto *topic = new QPlainTextEdit(inner);
    topic->setGeometry(77, 11, 667, 60);
    topic->setPlainText(QStringLiteral("Разклонени алгоритми"));
    auto *content = new QPlainTextEdit(inner);
    content->setGeometry(123, 167, 624, 287);
    content->setPlainText(QStringLiteral("Съдържание на избраната точка от урока"));
    (new QLabel(QStringLiteral("Тема"), inner))->setGeometry(7, 11, 49, 28);
    (new QLabel(QStringLiteral("План"), inner))->setGeometry(7, 80, 49, 28);
    auto *list = new QListWidget(inner);
    list->setGeometry(77, 80, 667, 80);
    for (int i = 1; i <= 8; ++i)
        list->addItem(QStringLiteral("%1. Точка от плана").arg(i));
    window.resize(792, 565);
    window.show();
    settle(60);
    const qint64 shown = peakKiB();
    resetPeak();
    slice([&] { window.showFullScreen(); });
    settle(60);
    const qint64 full = peakKiB();
    std::printf("floor\t%lld\t%lld\n", shown, full);
    return 0;
}

int walk()
{
    YesPrompt prompt;
    ui::setPrompt(&prompt);
    ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    begin(QStringLiteral("start, first paint, work at idle"), false);
    app::StartOptions options;
    options.prepare = openLesson;
    std::unique_ptr<app::Lesson> started = app::startLesson(QString(), options);
    if (!started) return 1;
    lesson::LessonWindow *w = started->window.get();
    drain();
    settle(60);
    end();

    auto *plan = child<QListWidget>(w, QStringLiteral("List_Ur(0)"));
    const auto lessonTicks = [&](int n) {
        for (int i = 0; i < n; ++i)
            slice([w] { w->session().onTimer1(); });
    };
    for (int r = 1; r <= plan->count(); ++r) {
        begin(QStringLiteral("plan point %1, read to its end").arg(r));
        slice([&] { plan->setCurrentRow(r - 1); });
        lessonTicks(10 * w->session().reading().planTime(r) + 20);
        end();
    }

    begin(QStringLiteral("tasks window"));
    slice([w] { child<QAction>(w, QStringLiteral("mnu_Wyprosi"))->trigger(); });
    end();
    tasks::TasksWindow *t = w->session().tasksWindow();
    const auto taskTicks = [&](int n) {
        for (int i = 0; i < n; ++i)
            slice([t] { t->onTaskTimer(); });
    };

    auto *terms = child<QListWidget>(t, QStringLiteral("List_Un(0)"));
    begin(QStringLiteral("every term (%1), one after another").arg(terms->count()));
    for (int i = 0; i < terms->count(); ++i)
        slice([&] { terms->setCurrentRow(i); });
    end();

    auto *tasks = child<QListWidget>(t, QStringLiteral("List_Un(1)"));
    auto *answer = child<QPlainTextEdit>(t, QStringLiteral("Text_Un(0)"));
    for (int i = 0; i < tasks->count(); ++i) {
        begin(QStringLiteral("task %1: started, guidance, time up, solution").arg(i + 1));
        slice([&] { tasks->setCurrentRow(i); });
        slice([&] { typeText(answer, QStringLiteral("Извежда 15")); });
        int ticks = 0;
        while (!answer->isReadOnly() && ticks++ < 36000)
            taskTicks(1);
        taskTicks(100); // the solution comes after the time is up
        end();
        if (i == 0) {
            begin(QStringLiteral("save the answer"));
            QAction *save = t->findChild<QAction *>(QStringLiteral("mnu_ZapReshen(1)"));
            if (save) slice([save] { save->trigger(); });
            end();
        }
    }

    lesson::PictureViewer *viewer = w->session().pictureViewer();
    begin(QStringLiteral("viewer on a task picture, opened and closed"));
    auto *thumb = child<QLabel>(t, QStringLiteral("Picture_Un(0)"));
    for (int i = 0; i < tasks->count() && !viewer->isVisible(); ++i) {
        slice([&] { tasks->setCurrentRow(i); });
        slice([&] { QTest::mouseClick(thumb, Qt::LeftButton); });
    }
    settle();
    slice([viewer] { viewer->close(); });
    end();

    begin(QStringLiteral("back to the lesson"));
    slice([t] { child<QAction>(t, QStringLiteral("mnu_IzhodN"))->trigger(); });
    end();

    begin(QStringLiteral("viewer on a plan picture, opened and closed"));
    for (int r = 0; r < plan->count(); ++r) {
        const int entry = lesson::matchPlanEntry(started->state.planZorvik, plan->item(r)->text());
        if (entry < 0 || !started->state.planPicture(entry)) continue;
        slice([&] { plan->setCurrentRow(r); });
        lessonTicks(10 * w->session().reading().planTime(r + 1) + 20);
        settle();
        slice([w] { w->pictureClicked(); });
        settle();
        slice([viewer] { viewer->close(); });
        break;
    }
    end();

    auto *fullScreen = child<QAction>(w, QStringLiteral("fullScreen"));
    begin(QStringLiteral("full screen, first time"));
    slice([fullScreen] { fullScreen->trigger(); });
    end();
    begin(QStringLiteral("back from full screen"));
    slice([fullScreen] { fullScreen->trigger(); });
    end();

    begin(QStringLiteral("zoom in and out"));
    slice([w] { child<QAction>(w, QStringLiteral("zoomIn"))->trigger(); });
    settle();
    slice([w] { child<QAction>(w, QStringLiteral("zoomOut"))->trigger(); });
    end();

    begin(QStringLiteral("a new look from the appearance window"));
    slice([w] { child<QAction>(w, QStringLiteral("mnu_Cwqt"))->trigger(); });
    appearance::AppearanceWindow *look = w->appearance()->window();
    settle();
    slice([look] { child<QAbstractButton>(look, QStringLiteral("Option1(1)"))->click(); });
    slice([look] { child<QSlider>(look, QStringLiteral("Slider1(0)"))->setSliderPosition(90); });
    slice([look] { child<QAction>(look, QStringLiteral("mnu_zapis"))->trigger(); });
    end();

    begin(QStringLiteral("leaving with the report"));
    bool left = false;
    QObject::connect(&w->session(), &lesson::LessonSession::left, [&left] { left = true; });
    slice([w] { child<QAction>(w, QStringLiteral("Izhod"))->trigger(); });
    end();
    if (!left || !QFile::exists(QStringLiteral("OTCHET.TXT")))
        std::fprintf(stderr, "the lesson was not left with its report\n");

    started.reset();
    ui::setPrompt(nullptr);
    QDir::setCurrent(QDir::rootPath());
    return 0;
}

} // namespace

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("does not support"))) return;
    if (type != QtDebugMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode != QLatin1String("--floor")) ui::returnLargeBuffers(); // as the program's main()
    if (mode == QLatin1String("--export")) {
        QCoreApplication app(argc, argv);
        QString error;
        const bool done =
            argc > 2 && content::exportBuiltInLesson(QString::fromLocal8Bit(argv[2]), &error);
        if (!done) std::fprintf(stderr, "export: %s\n", qPrintable(error));
        return done ? 0 : 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setQuitOnLastWindowClosed(false);
    PaintCounter paints;
    counter = &paints;
    app.installEventFilter(&paints);
    return mode == QLatin1String("--floor") ? floorWalk() : walk();
}
