// Memory over many openings: the tasks window, the appearance window and the focus view opened
// and closed 900 times from the lesson window, as a class does over a day. The resident size
// after the first 25 rounds (the windows built, their caches warm) is the level; what the
// remaining rounds add to it is printed, with whether it stays within 256 kB.
//   bench_openings [ROUNDS]     (900 by default)

#include "appearance/appearancewindow.h"
#include "appearance/focusview.h"
#include "start.h"
#include "tasks/taskswindow.h"
#include "ui/prompt.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <unistd.h>

using namespace zorvik;

namespace {

long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void trigger(QObject *owner, const char *name)
{
    owner->findChild<QAction *>(QString::fromLatin1(name))->trigger();
    QCoreApplication::processEvents();
}

// Message 1 (the folder has no configuration file) is answered without a box.
class Answering final : public ui::Prompt
{
  public:
    ui::Answer ask(QWidget *, const ui::Message &) override { return ui::Answer::Ok; }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 900;
    constexpr int kWarmUp = 25;
    constexpr long kBoundKilobytes = 256;

    Answering answering;
    ui::setPrompt(&answering);
    QTemporaryDir folder;
    app::StartOptions options;
    options.prepare = [](content::LessonState &state) {
        for (int n = 1; n <= 40; ++n)
            content::setItem(state.switchList, n, QStringLiteral("1"));
        content::setItem(state.switchList, 25, QStringLiteral("0"));
        content::setItem(state.switchList, int(content::Switch::ScrambledTexts),
                         QStringLiteral("0"));
    };
    const auto lesson = app::startLesson(folder.path(), options);
    if (!lesson) return 1;
    lesson::LessonWindow *window = lesson->window.get();
    QCoreApplication::processEvents();

    long level = 0;
    for (int round = 1; round <= rounds; ++round) {
        trigger(window, "mnu_Wyprosi");
        trigger(window->session().tasksWindow(), "mnu_IzhodN");
        trigger(window, "mnu_Cwqt");
        window->appearance()->window()->close();
        QCoreApplication::processEvents();
        window->showInformation(3);
        trigger(window, "mnu_Fokus");
        window->session().focusView()->hide();
        QCoreApplication::processEvents();
        if (round == kWarmUp) level = residentKilobytes();
    }
    const long growth = residentKilobytes() - level;
    std::printf("%d openings of the tasks window, the appearance window and the focus view: "
                "%ld kB after the first %d, %+ld kB at the end (%s 256 kB)\n",
                rounds, level, kWarmUp, growth, growth <= kBoundKilobytes ? "within" : "beyond");
    return 0;
}
