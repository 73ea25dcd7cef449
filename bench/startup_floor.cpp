// The floor of the start-up benchmark: a plain Qt main window of the lesson window's size with
// the same kinds of controls (a menu bar of six menus, two labels, an eight-row list and two text
// boxes with a little Cyrillic text), set up as startup_lesson.cpp sets up the lesson. Showing
// text starts the font system, as the lesson window must; nothing else is done.
// Built with ZORVIK_FLOOR_LESSON_FACE, its text controls use the lesson's face (Times New Roman
// 12 pt) while the menu bar keeps the desktop's: two faces to start, as in the lesson window.

#include "startupclock.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Зорвик"));
    QApplication::setQuitOnLastWindowClosed(false);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Прозорец"));
    const QStringList menus = {QStringLiteral("Файл"),     QStringLiteral("Редакция"),
                               QStringLiteral("Изглед"),   QStringLiteral("Настройки"),
                               QStringLiteral("Прозорец"), QStringLiteral("Помощ")};
    for (const QString &title : menus) {
        QMenu *menu = window.menuBar()->addMenu(title);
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
    auto *topicLabel = new QLabel(QStringLiteral("Тема"), inner);
    topicLabel->setGeometry(7, 11, 49, 28);
    auto *planLabel = new QLabel(QStringLiteral("План"), inner);
    planLabel->setGeometry(7, 80, 49, 28);
    auto *list = new QListWidget(inner);
    list->setGeometry(77, 80, 667, 80);
    for (int i = 1; i <= 8; ++i)
        list->addItem(QStringLiteral("%1. Точка от плана").arg(i));

#ifdef ZORVIK_FLOOR_LESSON_FACE
    for (QWidget *w : std::initializer_list<QWidget *>{topic, content, topicLabel, planLabel, list})
        w->setFont(QFont(QStringLiteral("Times New Roman"), 12));
#endif
    window.resize(792, 565);
    window.winId();
    zorvik::bench::FirstExposure clock(window.windowHandle());
    window.show();
    return app.exec();
}
