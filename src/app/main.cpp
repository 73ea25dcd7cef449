// Zorvik: one complete lesson on branching algorithms, for a class or for one pupil.

#include "content/lessonstate.h"
#include "lesson/lessonwindow.h"
#include "ui/qttranslation.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    zorvik::ui::installQtTranslation(); // Qt's own texts (context menus) in Bulgarian
    // The application name names the program's class for the desktop only. No display name:
    // Qt would append it to every window title, and each window's caption is exact.
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setQuitOnLastWindowClosed(false);

    zorvik::content::LessonState state = zorvik::content::builtInLesson();
    zorvik::lesson::LessonWindow window(state);
    window.show();
    return app.exec();
}
