// Zorvik: one complete lesson on branching algorithms, for a class or for one pupil.
//   zorvik [FOLDER]          plays the lesson folder (default: the current directory)
//   zorvik --choose-folder   first asks for the lesson folder (the desktop menu's entry)
//   zorvik --lesson NAME [FOLDER]   plays the carried lesson NAME when the folder has none
//   zorvik --projector [FOLDER]  the same, in the look for a projector
//   zorvik --help            prints the usage

#include "core/program.h"
#include "core/programpages.h"
#include "core/qttranslation.h"
#include "core/shutdown.h"
#include "lesson/lessonwindow.h"
#include "start.h"
#include "ui/clippedtexts.h"
#include "ui/folderdialog.h"
#include "ui/picturelabel.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QThread>

#include <cstdio>
#include <cstring>

namespace {

const char *const kUsage =
    "Употреба:\n"
    "  zorvik [ПАПКА]                 пуска урока в папката (без папка: текущата папка);\n"
    "                                 папка без свой урок (lesson.json) пуска урока KAVRI4\n"
    "  zorvik --lesson ИМЕ [ПАПКА]    пуска урока ИМЕ от носените от програмата, когато\n"
    "                                 папката няма свой урок (zorvik-lesson list ги изрежда)\n"
    "  zorvik --choose-folder         първо пита за папката на урока\n"
    "  zorvik --projector [ПАПКА]     пуска урока с вид за проектор (едри, контрастни букви)\n"
    "  zorvik --help                  показва този текст\n"
    "Настройката на урока (ИМЕ.ZFG) се пише със zorvik-setup, свой урок се прави със\n"
    "zorvik-lesson.\n";

} // namespace

int main(int argc, char **argv)
{
    // The usage needs no display.
    for (int i = 1; i < argc; ++i) {
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        const bool known = std::strcmp(argv[i], "--choose-folder") == 0 ||
                           std::strcmp(argv[i], "--lesson") == 0 ||
                           std::strcmp(argv[i], "--projector") == 0;
        if (help || (argv[i][0] == '-' && !known &&
                     (i == 1 || std::strcmp(argv[i - 1], "--lesson") != 0))) {
            std::fputs(kUsage, help ? stdout : stderr);
            return help ? 0 : 2;
        }
    }
    if (zorvik::ui::displayMissing()) {
        std::fputs("zorvik: няма дисплей (не е зададен нито DISPLAY, нито WAYLAND_DISPLAY); без "
                   "екран урокът се пуска под Xvfb: xvfb-run -a zorvik [ПАПКА] (no display: run "
                   "it under Xvfb, xvfb-run -a zorvik [FOLDER])\n",
                   stderr);
        return 1;
    }
    zorvik::ui::returnLargeBuffers();
    QApplication app(argc, argv);
    zorvik::ui::installQtTranslation();        // Qt's own texts (context menus) in Bulgarian
    zorvik::ui::reportClippedTextsOnRequest(); // for the screenshot test of scaled screens
    // The application name names the program's class for the desktop only. No display name:
    // Qt would append it to every window title, and each window's caption is exact.
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setQuitOnLastWindowClosed(false);

    // A logout or a shutdown ends the lesson as "Изход" would, without the question: the
    // pupils' answers reach the report. During the start-up (its messages) nothing is typed yet.
    std::unique_ptr<zorvik::app::Lesson> lesson;
    zorvik::ui::onTerminationSignal(&app, [&lesson] {
        if (lesson)
            lesson->session->endBySystem();
        else
            zorvik::ui::endProgram();
    });

    QStringList arguments = QApplication::arguments().mid(1);
    const bool projector = arguments.removeAll(QStringLiteral("--projector")) > 0;
    zorvik::app::StartOptions options;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--lesson")); at >= 0) {
        options.lesson = arguments.value(at + 1);
        arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
    }
    QString folder = arguments.value(0);
    if (folder == QLatin1String("--choose-folder")) {
        // The folder chosen last time is offered first.
        QSettings settings(QStringLiteral("zorvik"), QStringLiteral("zorvik"));
        const QString last = settings.value(QStringLiteral("lessonFolder")).toString();
        folder = zorvik::ui::askLessonFolder(QDir(last).exists() ? last : QDir::homePath());
        if (folder.isEmpty()) return 0;
        settings.setValue(QStringLiteral("lessonFolder"), folder);
        options.offerSetup = true;
        options.askLesson = true;
    }

    lesson = zorvik::app::startLesson(folder, options);
    if (!lesson) return 1;
    // What reading the lesson and building its windows used and freed goes back.
    zorvik::ui::giveBackFreeHeap();
    // The display going away ends the program from under the lesson (the windowing system
    // calls exit()): the report is still written, from the answers kept as they were typed.
    // Taken back before `lesson` is gone.
    zorvik::ui::atUnexpectedEnd([&lesson] {
        if (lesson && QThread::currentThread() == QCoreApplication::instance()->thread())
            lesson->session->writeReportAtExit();
    });
    struct TakeBack
    {
        ~TakeBack() { zorvik::ui::atUnexpectedEnd(nullptr); }
    } takeBack;
    if (projector) lesson->window->useProjectorLook();
    QObject::connect(lesson->session.get(), &zorvik::lesson::LessonSession::left,
                     [] { zorvik::ui::endProgram(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, lesson->session.get(),
                     &zorvik::lesson::LessonSession::endBySystem);
    return app.exec();
}
