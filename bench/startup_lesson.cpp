// What main() does, and nothing more, with the start-up clock on the lesson window.

#include "content/lessonstate.h"
#include "lesson/lessonwindow.h"
#include "startupclock.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setQuitOnLastWindowClosed(false);

    zorvik::content::LessonState state = zorvik::content::builtInLesson();
    zorvik::lesson::LessonWindow window(state);
    window.winId(); // the window's QWindow, to watch for its exposure
    zorvik::bench::FirstExposure clock(window.windowHandle());
    window.show();
    return app.exec();
}
