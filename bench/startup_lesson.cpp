// What main() does, and nothing more, with the start-up clock on the lesson window.

#include "start.h"
#include "startupclock.h"
#include "ui/picturelabel.h"

#include <QApplication>

int main(int argc, char **argv)
{
    zorvik::ui::returnLargeBuffers();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setQuitOnLastWindowClosed(false);

    zorvik::app::StartOptions options;
    options.show = false;
    const std::unique_ptr<zorvik::app::Lesson> lesson =
        zorvik::app::startLesson(QString(), options);
    if (!lesson) return 1;
    zorvik::lesson::LessonWindow &window = *lesson->window;
    window.winId(); // the window's QWindow, to watch for its exposure
    zorvik::bench::FirstExposure clock(window.windowHandle());
    window.show();
    return app.exec();
}
