// Zorvik: one complete lesson on branching algorithms, for a class or for one pupil.

#include "content/lessonstate.h"
#include "lesson/lessonwindow.h"
#include "ui/program.h"
#include "ui/qttranslation.h"
#include "ui/shutdown.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    zorvik::ui::installQtTranslation(); // Qt's own texts (context menus) in Bulgarian
    // The application name names the program's class for the desktop only. No display name:
    // Qt would append it to every window title, and each window's caption is exact.
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setQuitOnLastWindowClosed(false);

    // A logout or a shutdown ends the lesson as "Изход" would, without the question: the
    // pupils' answers reach the report. During the start-up (its messages) nothing is typed yet.
    zorvik::lesson::LessonWindow *lesson = nullptr;
    zorvik::ui::onTerminationSignal(&app, [&lesson] {
        if (lesson)
            lesson->endBySystem();
        else
            zorvik::ui::endProgram();
    });

    zorvik::content::LessonState state = zorvik::content::builtInLesson();
    zorvik::lesson::LessonWindow window(state);
    lesson = &window;
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     &zorvik::lesson::LessonWindow::endBySystem);
    window.show();
    return app.exec();
}
