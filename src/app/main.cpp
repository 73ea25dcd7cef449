// Zorvik: one complete lesson on branching algorithms, for a class or for one pupil.

#include "content/lessonstate.h"
#include "lesson/lessonwindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Зорвик"));
    QApplication::setQuitOnLastWindowClosed(false);

    zorvik::content::LessonState state = zorvik::content::builtInLesson();
    zorvik::lesson::LessonWindow window(state);
    window.show();
    return app.exec();
}
