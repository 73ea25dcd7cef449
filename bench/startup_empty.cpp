// The empty twin of startup_lesson.cpp: the same application set-up and an empty main window.

#include "startupclock.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setQuitOnLastWindowClosed(false);

    QMainWindow window;
    window.setCentralWidget(new QWidget(&window));
    window.resize(792, 565);
    window.winId();
    zorvik::bench::FirstExposure clock(window.windowHandle());
    window.show();
    return app.exec();
}
