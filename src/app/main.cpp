// Zorvik: one complete lesson on branching algorithms, for a class or for one pupil.
//   zorvik [FOLDER]          plays the lesson folder (default: the current directory)
//   zorvik --choose-folder   first asks for the lesson folder (the desktop menu's entry)

#include "lesson/lessonwindow.h"
#include "start.h"
#include "ui/clippedtexts.h"
#include "ui/folderdialog.h"
#include "ui/picturelabel.h"
#include "ui/program.h"
#include "ui/qttranslation.h"
#include "ui/shutdown.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

int main(int argc, char **argv)
{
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
            lesson->window->endBySystem();
        else
            zorvik::ui::endProgram();
    });

    const QStringList arguments = QApplication::arguments().mid(1);
    zorvik::app::StartOptions options;
    QString folder = arguments.value(0);
    if (folder == QLatin1String("--choose-folder")) {
        // The folder chosen last time is offered first.
        QSettings settings(QStringLiteral("zorvik"), QStringLiteral("zorvik"));
        const QString last = settings.value(QStringLiteral("lessonFolder")).toString();
        folder = zorvik::ui::askLessonFolder(QDir(last).exists() ? last : QDir::homePath());
        if (folder.isEmpty()) return 0;
        settings.setValue(QStringLiteral("lessonFolder"), folder);
        options.offerSetup = true;
    }

    lesson = zorvik::app::startLesson(folder, options);
    if (!lesson) return 1;
    QObject::connect(lesson->window.get(), &zorvik::lesson::LessonWindow::left,
                     [] { zorvik::ui::endProgram(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, lesson->window.get(),
                     &zorvik::lesson::LessonWindow::endBySystem);
    return app.exec();
}
