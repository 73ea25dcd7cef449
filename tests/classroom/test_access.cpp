// Every window as a pupil without a mouse, or with a screen reader, meets it: the Tab order,
// what each control announces, the menu bars by keyboard, the picture box by key, the sliders
// by arrow keys, and full screen with the layout following it.

#include "appearance/appearancelogic.h"
#include "appearance/appearancewindow.h"
#include "appearance/focusview.h"
#include "heard.h"
#include "lesson/layout.h"
#include "lesson/picturebox.h"
#include "lesson/pictureviewer.h"
#include "program.h"
#include "tasks/taskswindow.h"
#include "ui/announcer.h"
#include "ui/colour.h"
#include "ui/twips.h"
#include "ui/wholerows.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace zorvik;
using zorvik::testing::Program;

namespace {

enum class Window { Lesson, Tasks, Appearance, LevelType, Focus, Viewer };

// Opens a window the way a user reaches it and gives it the keyboard.
QWidget *open(Program &p, Window which)
{
    lesson::LessonWindow *w = p.lesson();
    w->show();
    QWidget *opened = nullptr;
    switch (which) {
    case Window::Lesson:
        opened = w;
        break;
    case Window::Tasks:
        w->openTasks();
        opened = w->session().tasksWindow();
        break;
    case Window::Appearance:
        w->appearanceCommand();
        opened = w->appearance()->window();
        break;
    case Window::LevelType:
        w->openTasks();
        w->session().tasksWindow()->findChild<QAction *>(QStringLiteral("mnu_Tip_Wid"))->trigger();
        opened = w->session().tasksWindow()->findChild<QWidget *>(QStringLiteral("Zorvik_Glos"));
        break;
    case Window::Focus:
        w->findChild<QAction *>(QStringLiteral("mnu_Fokus"))->trigger();
        opened = w->session().focusView();
        break;
    case Window::Viewer:
        w->showAuthors(1); // the sponsor's picture is larger than the picture box
        w->pictureClicked();
        opened = w->session().pictureViewer();
        break;
    }
    if (!opened || !opened->isVisible()) return nullptr;
    opened->activateWindow();
    if (!QTest::qWaitForWindowActive(opened)) return nullptr;
    return opened;
}

// A window must still be there once the desktop has given it the keyboard.
#define OPEN_WINDOW(var, program, which)                                                           \
    QWidget *var = open(program, which);                                                           \
    QVERIFY2(var, "the window did not open");                                                      \
    QVERIFY2(var->isVisible(), "the window closed itself when it got the keyboard")

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

QAccessibleInterface *accessible(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w);
}

// The widgets that Tab stops at, in the order of the window's focus chain.
QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> stops;
    QWidget *w = window;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (w == window) break;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled())
            stops.append(w);
    }
    return stops;
}

// b lies wholly above a, in the same column: Tab would jump back up the page.
bool jumpsBack(QWidget *window, QWidget *a, QWidget *b)
{
    const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
    const bool above = rb.bottom() < ra.top();
    const bool sameColumn = rb.left() <= ra.right() && ra.left() <= rb.right();
    return above && sameColumn;
}

bool isReadOnlyField(const QWidget *w, bool *isField)
{
    *isField = true;
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(w)) return edit->isReadOnly();
    if (auto *line = qobject_cast<const QLineEdit *>(w)) return line->isReadOnly();
    *isField = false;
    return false;
}

// What a screen reader should hear about: the controls a pupil sees, not their scroll bars
// and viewports, nor the bare tape rectangles under their labels.
bool isControl(const QWidget *w)
{
    if (qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
        qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractButton *>(w) ||
        qobject_cast<const QComboBox *>(w) || qobject_cast<const lesson::PictureBox *>(w))
        return true;
    if (auto *slider = qobject_cast<const QAbstractSlider *>(w))
        return qobject_cast<const QSlider *>(slider) != nullptr;
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull() || !label->toolTip().isEmpty();
    return false;
}

// ---- helpers of the lesson window's screen-reader cases

// A user's click on a list row: scrolled into view, then pressed on its visual rectangle.
void clickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The caption of the menu bar's command that has the keyboard.
QString activeCaption(const QMenuBar *bar)
{
    return bar->activeAction() ? ui::caption(bar->activeAction()) : QStringLiteral("<none>");
}

// What a progress bar tells a screen reader: its value and its maximum.
QPair<int, int> progress(QAccessibleInterface *iface)
{
    QAccessibleValueInterface *value = iface ? iface->valueInterface() : nullptr;
    if (!value) return {-1, -1};
    return {value->currentValue().toInt(), value->maximumValue().toInt()};
}

// The focus and value announcements made to assistive technology while it lives, as the
// accessibility bus receives them. Qt hands them on only while a screen reader's bus is there:
// the cases that read them run on that bus (tests/classroom/access_bus.sh) and are skipped
// elsewhere.
class Announcements
{
  public:
    Announcements()
    {
        log().clear();
        m_previous = QAccessible::installUpdateHandler(&Announcements::handle);
    }
    ~Announcements() { QAccessible::installUpdateHandler(m_previous); }
    // What a screen reader would say for the last focus announcement: the focused object's
    // name.
    QString lastFocus() const
    {
        for (auto it = log().crbegin(); it != log().crend(); ++it)
            if (it->type == QAccessible::Focus) return it->name;
        return {};
    }
    // The last value announced for an object, or an invalid variant.
    QVariant lastValue(const QObject *object) const
    {
        for (auto it = log().crbegin(); it != log().crend(); ++it)
            if (it->type == QAccessible::ValueChanged && it->object == object) return it->value;
        return {};
    }

  private:
    struct Entry
    {
        QAccessible::Event type;
        const QObject *object;
        QString name;
        QVariant value;
    };
    static QList<Entry> &log()
    {
        static QList<Entry> entries;
        return entries;
    }
    static void handle(QAccessibleEvent *event)
    {
        Entry e{event->type(), event->object(), {}, {}};
        if (QAccessibleInterface *iface = event->accessibleInterface())
            e.name = iface->text(QAccessible::Name);
        if (event->type() == QAccessible::ValueChanged)
            e.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
        log().append(e);
    }
    QAccessible::UpdateHandler m_previous = nullptr;
};

// The cases that listen to announcements need the accessibility bus. The bus run sets
// ZORVIK_ACCESS_BUS: there the bridge must come up (it connects in the background), and a bus
// that never does is a failure, not a skip.
#define REQUIRE_ACCESS_BUS()                                                                       \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("ZORVIK_ACCESS_BUS"))                                        \
            QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "no accessibility bus", 10000);     \
        else if (!QAccessible::isActive())                                                         \
            QSKIP("needs the accessibility bus (tests/classroom/access_bus.sh)");                  \
    } while (false)

} // namespace

class TestAccess : public QObject
{
    Q_OBJECT
  private slots:
    void windows_data()
    {
        QTest::addColumn<Window>("which");
        QTest::newRow("lesson Zorvik") << Window::Lesson;
        QTest::newRow("tasks Zorvik_n") << Window::Tasks;
        QTest::newRow("appearance Cwiat") << Window::Appearance;
        QTest::newRow("level/type Zorvik_Glos") << Window::LevelType;
        QTest::newRow("focus view Zorvik_Zad") << Window::Focus;
        QTest::newRow("picture viewer Zorvik_Gra") << Window::Viewer;
    }

    // Tab visits only the window's own controls, each announced by name and description, in
    // reading order, with read-only fields reported as read-only.
    void tabOrder_data() { windows_data(); }
    void tabOrder()
    {
        QFETCH(Window, which);
        Program p;
        OPEN_WINDOW(window, p, which);

        const QList<QWidget *> stops = tabStops(window);
        QVERIFY2(!stops.isEmpty(), "no control takes the keyboard");
        QStringList problems;
        for (int i = 0; i < stops.size(); ++i) {
            QWidget *w = stops[i];
            const QString who = describe(w);
            if (w->window() != window)
                problems << who + QStringLiteral(" belongs to ") + describe(w->window());
            QAccessibleInterface *iface = accessible(w);
            if (!iface) {
                problems << who + QStringLiteral(" has no accessible interface");
                continue;
            }
            if (iface->text(QAccessible::Name).trimmed().isEmpty())
                problems << who + QStringLiteral(" has no accessible name");
            if (iface->text(QAccessible::Description).trimmed().isEmpty())
                problems << who + QStringLiteral(" has no accessible description");
            bool isField = false;
            const bool readOnly = isReadOnlyField(w, &isField);
            if (isField && iface->state().readOnly != readOnly)
                problems << who + (readOnly ? QStringLiteral(" is read-only but not announced so")
                                            : QStringLiteral(" is editable but announced "
                                                             "read-only"));
            if (i > 0 && jumpsBack(window, stops[i - 1], w))
                problems << QStringLiteral("Tab goes back up from %1 to %2")
                                .arg(describe(stops[i - 1]), who);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // Every control shown, focusable or not, has a name for the screen reader.
    void visibleControlsNamed_data() { windows_data(); }
    void visibleControlsNamed()
    {
        QFETCH(Window, which);
        Program p;
        OPEN_WINDOW(window, p, which);
        QStringList unnamed;
        int controls = 0;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w->window() != window || !w->isVisible() || !isControl(w)) continue;
            ++controls;
            QAccessibleInterface *iface = accessible(w);
            if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << describe(w);
        }
        QVERIFY(controls > 0);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        QAccessibleInterface *self = accessible(window);
        QVERIFY(self);
        QVERIFY(!self->text(QAccessible::Name).trimmed().isEmpty());
    }

    // The menu bars hold every command with its caption, and Alt, the arrows and Enter reach
    // and run them without a mouse.
    void menuBarByKeyboard()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        auto *bar = lesson->findChild<QMenuBar *>();
        QVERIFY(bar);
        const QStringList lessonCommands = {
            "Изход", "Фокус", "Цвят/шрифт", "Задачи/Речник", "Информация за урока", "Автори"};
        QStringList shown;
        for (QAction *a : bar->actions())
            shown << ui::caption(a);
        QCOMPARE(shown, lessonCommands);
        for (QAction *a : bar->actions()) {
            if (QMenu *menu = a->menu()) {
                QVERIFY(!menu->actions().isEmpty());
                for (QAction *entry : menu->actions())
                    QVERIFY2(!ui::caption(entry).isEmpty(), qPrintable(entry->objectName()));
            }
        }

        // Alt alone gives the bar the keyboard on its first command; Right, Right and Enter
        // run the third, "Цвят/шрифт".
        QTest::keyClick(lesson, Qt::Key_Alt);
        QCOMPARE(bar->activeAction(), bar->actions().value(0));
        QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(ui::caption(bar->activeAction()), QStringLiteral("Цвят/шрифт"));
        // A reading countdown greys "Задачи/Речник" (and brings it back) while the keyboard is
        // in the bar: the keyboard stays where it was and the arrows go on moving it.
        QAction *tasksCommand = bar->actions().value(3);
        for (const bool enabled : {!tasksCommand->isEnabled(), tasksCommand->isEnabled()}) {
            tasksCommand->setEnabled(enabled);
            QCOMPARE(activeCaption(bar), QStringLiteral("Цвят/шрифт"));
        }
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(activeCaption(bar), QStringLiteral("Задачи/Речник"));
        QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(activeCaption(bar), QStringLiteral("Цвят/шрифт"));
        QTest::keyClick(bar, Qt::Key_Return);
        QVERIFY(p.lesson()->appearance()->window());
        QVERIFY(p.lesson()->appearance()->window()->isVisible());
        p.lesson()->appearance()->window()->close();

        // The tasks window's bar: its commands, and the level/type dialog by keyboard.
        OPEN_WINDOW(tasks, p, Window::Tasks);
        auto *tasksBar = tasks->findChild<QMenuBar *>();
        QVERIFY(tasksBar);
        shown.clear();
        for (QAction *a : tasksBar->actions())
            if (a->isVisible()) shown << ui::caption(a);
        QCOMPARE(shown.mid(0, 3),
                 (QStringList{"Връщане към урока", "Ниво/Вид на задачи", "Фокус"}));
        QCOMPARE(shown.last(), QStringLiteral("Запис"));
        QTest::keyClick(tasks, Qt::Key_Alt);
        QCOMPARE(tasksBar->activeAction(), tasksBar->actions().value(0));
        QTest::keyClick(tasksBar, Qt::Key_Right);
        QTest::keyClick(tasksBar, Qt::Key_Return);
        auto *dialog = tasks->findChild<QWidget *>(QStringLiteral("Zorvik_Glos"));
        QVERIFY(dialog && dialog->isVisible());
    }

    // Enter or Space on the focused picture box opens the full-size viewer, in both windows.
    void pictureByKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void pictureByKey()
    {
        QFETCH(int, key);
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        p.lesson()->showAuthors(1);
        auto *box = lesson->findChild<lesson::PictureBox *>(QStringLiteral("Picture_Ur(0)"));
        QVERIFY(box);
        QVERIFY(box->focusPolicy() & Qt::TabFocus);
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key(key));
        QVERIFY(p.lesson()->session().pictureViewer()->isVisible());
        p.lesson()->session().pictureViewer()->hide();

        // The tasks window's thumbnail: task 1 shows no picture; a term with one does.
        OPEN_WINDOW(tasks, p, Window::Tasks);
        auto *terms = tasks->findChild<QListWidget *>(QStringLiteral("List_Un(0)"));
        QVERIFY(terms && terms->count() > 0);
        QSignalSpy requested(p.lesson()->session().tasksWindow(),
                             &tasks::TasksWindow::pictureRequested);
        auto *thumbnail = tasks->findChild<QWidget *>(QStringLiteral("Picture_Un(0)"));
        QVERIFY(thumbnail);
        // Pick the first term whose picture the mouse would open.
        int withPicture = -1;
        for (int row = 0; row < terms->count() && withPicture < 0; ++row) {
            terms->setCurrentRow(row);
            QTest::mouseClick(thumbnail, Qt::LeftButton);
            if (!requested.isEmpty()) withPicture = row;
        }
        QVERIFY2(withPicture >= 0, "no term opens a picture with the mouse");
        requested.clear();
        QVERIFY2(thumbnail->focusPolicy() & Qt::TabFocus,
                 "the tasks window's picture cannot take the keyboard");
        thumbnail->setFocus(Qt::TabFocusReason);
        QTest::keyClick(thumbnail, Qt::Key(key));
        QCOMPARE(requested.size(), 1);
    }

    // A screen reader says what a picture shows as soon as the picture box has the keyboard:
    // it is part of the box's name, after a plan row or a term is chosen, and in the full-size
    // viewer. The hint says which key enlarges the picture, not which mouse button.
    void picturesAreDescribed()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        const auto text = [](QWidget *w, QAccessible::Text t) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            return iface ? iface->text(t) : QString();
        };
        const auto clickRow = [](QListWidget *list, int row) {
            const QRect rect = list->visualItemRect(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        };
        const auto noMouse = [](const QString &hint) {
            return !hint.contains(QStringLiteral("мишка")) &&
                   !hint.contains(QStringLiteral("мишката")) &&
                   !hint.contains(QStringLiteral("Щракнете")) &&
                   hint.contains(QStringLiteral("Enter"));
        };

        auto *box = lesson->findChild<lesson::PictureBox *>(QStringLiteral("Picture_Ur(0)"));
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        QVERIFY(box && plan && plan->count() == 8);
        const QString hint = text(box, QAccessible::Description);
        QVERIFY2(noMouse(hint), qPrintable(hint));
        QCOMPARE(text(box, QAccessible::Name), QStringLiteral("Илюстрация")); // the topic: none
        clickRow(plan, 0); // plan entry 1 shows picture 13
        QVERIFY(content::samePicture(box->picture(), p.state.grafikaG[13]));
        const QString shown13 = p.state.grafikaG[13]->description();
        QVERIFY(shown13.startsWith(QStringLiteral("Общ вид на разклонен алгоритъм")));
        QCOMPARE(text(box, QAccessible::Name), QStringLiteral("Илюстрация: ") + shown13);
        QCOMPARE(text(box, QAccessible::Description), hint);

        // The viewer, opened on the sponsor's picture, says what that picture shows.
        p.lesson()->showAuthors(1);
        QCOMPARE(text(box, QAccessible::Name),
                 QStringLiteral("Илюстрация: ") + p.state.grafikaW[2]->description());
        p.lesson()->pictureClicked();
        lesson::PictureViewer *viewer = p.lesson()->session().pictureViewer();
        QVERIFY(viewer->isVisible());
        QCOMPARE(text(viewer, QAccessible::Description), p.state.grafikaW[2]->description());
        QVERIFY(text(viewer->pictureBox(), QAccessible::Name)
                    .endsWith(p.state.grafikaW[2]->description()));
        viewer->hide();

        // The tasks window's picture: a term with a picture, then one without (no stale words).
        OPEN_WINDOW(tasks, p, Window::Tasks);
        auto *terms = tasks->findChild<QListWidget *>(QStringLiteral("List_Un(0)"));
        auto *thumbnail = tasks->findChild<QWidget *>(QStringLiteral("Picture_Un(0)"));
        QVERIFY(terms && thumbnail);
        QVERIFY2(noMouse(text(thumbnail, QAccessible::Description)),
                 qPrintable(text(thumbnail, QAccessible::Description)));
        const auto rowOf = [terms](const QString &term) {
            const QList<QListWidgetItem *> found = terms->findItems(term, Qt::MatchExactly);
            return found.isEmpty() ? -1 : terms->row(found.first());
        };
        clickRow(terms, rowOf(QStringLiteral("блок-схема"))); // picture 3
        QCOMPARE(text(thumbnail, QAccessible::Name),
                 QStringLiteral("Илюстрация: ") + p.state.grafikaG[3]->description());
        clickRow(terms, rowOf(QStringLiteral("алгоритъм"))); // no picture
        QCOMPARE(text(thumbnail, QAccessible::Name), QStringLiteral("Илюстрация"));
    }

    // The arrow keys on a slider are the user's move: the appearance list changes at once.
    void slidersByArrowKeys_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("change");
        QTest::newRow("red right") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("green left") << 1 << int(Qt::Key_Left) << -1;
        QTest::newRow("blue page up") << 2 << int(Qt::Key_PageUp) << 16;
    }
    void slidersByArrowKeys()
    {
        QFETCH(int, slider);
        QFETCH(int, key);
        QFETCH(int, change);
        Program p;
        OPEN_WINDOW(window, p, Window::Appearance);
        auto *s = window->findChild<QSlider *>(QStringLiteral("Slider1(%1)").arg(slider));
        QVERIFY(s);
        // Start in the middle so that every move has room.
        s->setValue(100);
        QStringList &look = p.state.appearanceList;
        const int part = 4 + slider; // form background: colour item 3, its parts 4, 5, 6
        const QString before = look.value(part);
        s->setFocus(Qt::TabFocusReason);
        QVERIFY(s->hasFocus());
        QTest::keyClick(s, Qt::Key(key));
        QCOMPARE(s->value(), 100 + change);
        QCOMPARE(look.value(part), QString::number(100 + change));
        QVERIFY(look.value(part) != before);
        const QString shown =
            window->findChild<QLabel *>(QStringLiteral("Label_ST(%1)").arg(slider))->text();
        QCOMPARE(shown, QString::number(100 + change));
    }

    // Full screen and back: the controls of both main windows follow the new inner size, and
    // come back to the design geometry.
    void fullScreenFollowsLayout()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        auto *inner = lesson->findChild<QWidget *>(QStringLiteral("Zorvik_inner"));
        auto *content = lesson->findChild<QWidget *>(QStringLiteral("Text_U(1)"));
        auto *answer =
            p.lesson()->session().tasksWindow()->findChild<QWidget *>(QStringLiteral("Text_Un(0)"));
        QVERIFY(inner && content && answer);
        const QSize windowed = inner->size();
        const int contentRow = 1, answerRow = 2;
        auto expected = [&](int row, const QWidget *w) {
            return ui::pixelRect(p.lesson()->layoutRatio().place(row, ui::innerWidthTwips(inner),
                                                                 ui::innerHeightTwips(inner)),
                                 w);
        };

        p.lesson()->toggleFullScreen();
        QTRY_VERIFY(lesson->isFullScreen());
        QTRY_COMPARE(lesson->size(), lesson->screen()->geometry().size());
        QVERIFY(inner->size() != windowed);
        QCOMPARE(ui::placedGeometry(content), expected(contentRow, content));
        QCOMPARE(ui::placedGeometry(answer), expected(answerRow, answer));

        p.lesson()->toggleFullScreen();
        QTRY_VERIFY(!lesson->isFullScreen());
        QTRY_COMPARE(inner->size(), windowed);
        QCOMPARE(ui::placedGeometry(content),
                 ui::pixelRect(QRectF(1845, 2505, 9360, 4305), content));
        QCOMPARE(ui::placedGeometry(answer), ui::pixelRect(QRectF(480, 6150, 11050, 1500), answer));
    }

    // The full-screen key works from any control of the lesson window, there and back.
    void fullScreenKey()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        QWidget *topic = lesson->findChild<QWidget *>(QStringLiteral("Text_U(0)"));
        QVERIFY(topic);
        topic->setFocus(Qt::TabFocusReason);
        QTest::keyClick(topic, Qt::Key_F11);
        QTRY_VERIFY2(lesson->isFullScreen(), "F11 did not switch to full screen");
        QTest::keyClick(topic, Qt::Key_F11);
        QTRY_VERIFY2(!lesson->isFullScreen(), "F11 did not switch back");
    }

    // Tab into a list only moves the keyboard there: it neither chooses a plan row (which
    // starts its reading time) nor closes the level/type dialog on its first entry.
    void tabIntoListChoosesNothing()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        QVERIFY(plan);
        const QString before = p.lesson()->contentText();
        lesson->findChild<QWidget *>(QStringLiteral("Text_U(0)"))->setFocus(Qt::TabFocusReason);
        while (QApplication::focusWidget() != plan) {
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(from, Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() != from, "Tab does not move on");
            QVERIFY2(QApplication::focusWidget() !=
                         lesson->findChild<QWidget *>(QStringLiteral("Text_U(0)")),
                     "Tab went round without reaching the plan");
        }
        QCOMPARE(p.lesson()->session().reading().planTime(0), 0);
        QCOMPARE(p.lesson()->contentText(), before);
        // An arrow key then chooses a row, as a click would: its text and its reading time;
        // with no point chosen, the first Down chooses the first point.
        QTest::keyClick(plan, Qt::Key_Down);
        const int chosen = p.lesson()->session().reading().planTime(0);
        QCOMPARE(chosen, 1); // the first Down chooses point 1
        QCOMPARE(chosen, plan->currentRow() + 1);
        QCOMPARE(p.lesson()->contentText(), p.state.podtochki.value(chosen));

        OPEN_WINDOW(dialog, p, Window::LevelType);
        auto *levels = dialog->findChild<QListWidget *>(QStringLiteral("Wremena(3)"));
        QVERIFY(levels && levels->count() > 1);
        QSignalSpy taskPicked(dialog, SIGNAL(taskChosen(int)));
        dialog->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog, Qt::Key_Tab);
        QVERIFY(levels->hasFocus() ||
                dialog->findChild<QWidget *>(QStringLiteral("Wremena(5)"))->hasFocus());
        QVERIFY2(taskPicked.isEmpty(), "Tab into the list chose a task");
        QVERIFY(dialog->isVisible());
    }

    // A pupil typing an answer can leave the answer field by keyboard: Tab, or Ctrl+Tab where
    // Tab types a tab.
    void answerFieldCanBeLeft()
    {
        Program p;
        OPEN_WINDOW(tasks, p, Window::Tasks);
        auto *answer = tasks->findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(0)"));
        QVERIFY(answer && !answer->isReadOnly());
        answer->setFocus(Qt::TabFocusReason);
        QVERIFY(answer->hasFocus());
        QTest::keyClick(answer, Qt::Key_Tab);
        if (answer->hasFocus()) QTest::keyClick(answer, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY2(!answer->hasFocus(), "neither Tab nor Ctrl+Tab leaves the answer field");
        QCOMPARE(QApplication::focusWidget()->window(), tasks);
    }

    // --- a blind pupil takes a task ---

    // Every text the program puts into a field is read from its first words: the caret stands
    // at the start of the first line with text, as the screen reader's text interface reports.
    void caretOnTheFirstLineWithText()
    {
        Program p;
        p.state.wremena[1][1] = QStringLiteral("3"); // task 1 runs out after 3 seconds
        p.state.wremena[0][1] = QStringLiteral("1");
        OPEN_WINDOW(tasks, p, Window::Tasks);
        auto caretLine = [](QWidget *field) {
            QAccessibleInterface *iface = accessible(field);
            QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
            if (!text) return QStringLiteral("<no text interface>");
            const int caret = text->cursorPosition();
            int start = 0, end = 0;
            const QString line = text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end);
            // the field's plain text gives its no-break spaces back as spaces
            return caret == start ? line.trimmed().replace(QChar::Nbsp, u' ')
                                  : QStringLiteral("<caret inside a line>");
        };
        auto firstLineWithText = [](const QString &shown) {
            for (const QString &line : shown.split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty()) return line.trimmed();
            return QString();
        };
        auto *statement = tasks->findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(2)"));
        auto *solution = tasks->findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(3)"));
        auto *guidance = tasks->findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(4)"));
        QVERIFY(statement && solution && guidance);
        QVERIFY(statement->toPlainText().startsWith(QLatin1Char('\n')));
        QCOMPARE(caretLine(statement), firstLineWithText(statement->toPlainText()));
        QVERIFY(!caretLine(statement).isEmpty());

        for (int i = 0; i < 40 && solution->toPlainText().isEmpty(); ++i)
            p.lesson()->session().tasksWindow()->onTaskTimer();
        QVERIFY(!guidance->toPlainText().isEmpty());
        QVERIFY(!solution->toPlainText().isEmpty());
        for (QPlainTextEdit *field : {guidance, solution})
            QCOMPARE(caretLine(field), firstLineWithText(field->toPlainText()));

        // "Фокус" on the statement: the focus view reads from the same first words.
        statement->setFocus(Qt::TabFocusReason);
        p.lesson()
            ->session()
            .tasksWindow()
            ->findChild<QAction *>(QStringLiteral("mnu_Pylen_Ekran"))
            ->trigger();
        auto *large = p.lesson()->session().focusView()->findChild<QPlainTextEdit *>(
            QStringLiteral("Obsho_Pole"));
        QVERIFY(large && large->isVisible());
        // Its larger text may wrap the first line sooner: the caret is at its start all the same.
        QVERIFY(!caretLine(large).isEmpty());
        QVERIFY(firstLineWithText(statement->toPlainText()).startsWith(caretLine(large)));
    }

    // F2 goes to the answer field and F4 to the statement from anywhere in the tasks window,
    // and the fields' descriptions say so; choosing a task by keyboard leaves the keyboard in
    // the task list, whether the pupil takes the task or declines it.
    void answerAndStatementKeys()
    {
        Program p;
        content::setItem(p.state.switchList, 25, QStringLiteral("0"));
        OPEN_WINDOW(tasks, p, Window::Tasks);
        auto *answer = tasks->findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(0)"));
        auto *statement = tasks->findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(2)"));
        auto *taskList = tasks->findChild<QListWidget *>(QStringLiteral("List_Un(1)"));
        QVERIFY(answer && statement && taskList);
        QVERIFY(accessible(answer)->text(QAccessible::Description).contains(QStringLiteral("F2")));
        QVERIFY(
            accessible(statement)->text(QAccessible::Description).contains(QStringLiteral("F4")));

        taskList->setFocus(Qt::TabFocusReason);
        QTest::keyClick(taskList, Qt::Key_F2);
        QVERIFY2(answer->hasFocus(), "F2 did not reach the answer field");
        QTest::keyClick(answer, Qt::Key_F4);
        QVERIFY2(statement->hasFocus(), "F4 did not reach the statement");
        QTest::keyClick(statement, Qt::Key_F2);
        QVERIFY(answer->hasFocus());

        taskList->setFocus(Qt::TabFocusReason);
        p.prompt.answer(ui::Answer::Yes);
        QTest::keyClick(taskList, Qt::Key_Down);
        QCOMPARE(taskList->currentRow(), 1);
        QVERIFY2(taskList->hasFocus(), "choosing a task took the keyboard out of the list");
        p.prompt.answer(ui::Answer::No);
        QTest::keyClick(taskList, Qt::Key_Down);
        QCOMPARE(taskList->currentRow(), 1);
        QVERIFY2(taskList->hasFocus(), "declining a task took the keyboard out of the list");
        QCOMPARE(p.prompt.pending(), 0);
    }

    // A label that shows a changing value is heard by its value, its purpose being the
    // description: the remaining seconds of the tasks window, the colour line and the
    // component values of the appearance window, read after they change.
    void changingValuesAreHeard()
    {
        Program p;
        OPEN_WINDOW(tasks, p, Window::Tasks);
        auto *clock = tasks->findChild<QLabel *>(QStringLiteral("Chasownik_Label(0)"));
        QVERIFY(clock && clock->isVisible());
        QAccessibleInterface *clockIface = accessible(clock);
        QVERIFY(clockIface);
        QVERIFY(!clockIface->text(QAccessible::Name).isEmpty()); // nothing shown yet: purpose
        QVERIFY(clockIface->text(QAccessible::Description).contains(QStringLiteral("Оставащо")));
        QStringList heard, shown;
        for (int i = 0; i < 11; ++i) {
            p.lesson()->session().tasksWindow()->onTaskTimer();
            heard << clockIface->text(QAccessible::Name);
            shown << clock->text();
        }
        QCOMPARE(heard, shown);
        bool isNumber = false;
        const int first = heard.first().toInt(&isNumber);
        QVERIFY2(isNumber, qPrintable(heard.first()));
        QCOMPARE(heard.last(), QString::number(first - 1)); // ten ticks later: a second less

        OPEN_WINDOW(look, p, Window::Appearance);
        auto *line = look->findChild<QLabel *>(QStringLiteral("Label_Cv(3)"));
        auto *red = look->findChild<QSlider *>(QStringLiteral("Slider1(0)"));
        auto *redValue = look->findChild<QLabel *>(QStringLiteral("Label_ST(0)"));
        QVERIFY(line && red && redValue);
        red->setValue(100);
        red->setFocus(Qt::TabFocusReason);
        QTest::keyClick(red, Qt::Key_Right);
        const QString lineHeard = accessible(line)->text(QAccessible::Name);
        QVERIFY2(lineHeard.startsWith(QStringLiteral("Цвят в 10/16-тичен код =")),
                 qPrintable(lineHeard));
        QCOMPARE(lineHeard, line->text());
        QVERIFY(!accessible(line)->text(QAccessible::Description).isEmpty());
        QCOMPARE(accessible(redValue)->text(QAccessible::Name), QStringLiteral("101"));
        QTest::keyClick(red, Qt::Key_Right);
        QCOMPARE(accessible(redValue)->text(QAccessible::Name), QStringLiteral("102"));
        QVERIFY(accessible(line)->text(QAccessible::Name) != lineHeard);
    }

    // What the countdown does is announced as it happens, without the keyboard moving: a
    // minute left, the guidance, ten seconds left, the time running out with the answer field
    // turning read-only, and the solution; no second passes with an announcement otherwise.
    // Each announcement is the name of the window's notification, shown anew, which is what a
    // screen reader speaks.
    void tickEventsAreAnnounced()
    {
        Program p;
        p.state.wremena[4][1] = QStringLiteral("1");  // level 1: the times as stored
        p.state.wremena[1][1] = QStringLiteral("62"); // 62 seconds
        p.state.wremena[0][1] = QStringLiteral("30"); // guidance once fewer than 33 are left
        OPEN_WINDOW(tasks, p, Window::Tasks);
        auto *answer = tasks->findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(0)"));
        auto *notification = tasks->findChild<QWidget *>(QStringLiteral("Zorvik_n_news"));
        QVERIFY(answer && notification);
        QCOMPARE(accessible(notification)->role(), QAccessible::Notification);
        answer->setFocus(Qt::TabFocusReason);
        QVERIFY(answer->hasFocus());

        // The test gives the ticks itself; the window's own timer would tick while it waits.
        p.lesson()->session().tasksWindow()->taskTimer()->stop();
        // The task that opened is told once the window has the keyboard.
        QTRY_COMPARE(accessible(notification)->text(QAccessible::Name),
                     QStringLiteral("Задача 1. 62 секунди за решаване."));
        zorvik::testing::Heard heard;
        QList<int> ticks;
        tasks::TasksWindow *w = p.lesson()->session().tasksWindow();
        for (int tick = 1; tick <= 640; ++tick) {
            const auto before = heard.words().size();
            w->onTaskTimer();
            if (heard.words().size() == before) continue;
            ticks << tick;
            // The screen reader hears the words as the notification's name, and the
            // notification has just appeared (the ticks come faster here than a screen reader
            // speaks: the task's words told just before stay in front of them).
            QVERIFY(
                accessible(notification)->text(QAccessible::Name).endsWith(heard.words().last()));
            QVERIFY(notification->isVisible());
        }

        const QStringList &words = heard.words();
        QCOMPARE(words.size(), 4);
        QCOMPARE(ticks.at(0), 20); // 60.0 seconds left
        QCOMPARE(words.at(0), QStringLiteral("Остава една минута."));
        const QString guidance = QStringLiteral("Появиха се указания: ");
        QVERIFY2(words.at(1).startsWith(guidance), qPrintable(words.at(1)));
        QVERIFY(words.at(1).size() > guidance.size());
        QCOMPARE(ticks.at(2), 520); // 10.0 seconds left
        QCOMPARE(words.at(2), QStringLiteral("Остават десет секунди."));
        QCOMPARE(ticks.at(3), 621);
        QCOMPARE(words.at(3), QStringLiteral("Времето изтече. Полето за отговор е само за четене. "
                                             "Решението на автора е в полето Решение."));
        QVERIFY2(answer->hasFocus(), "an announcement moved the keyboard");
        QVERIFY(answer->isReadOnly());
    }

    // The pupil moves between the windows by keyboard alone: the lesson's menu bar opens the
    // tasks window, F10 and Alt open the tasks window's bar at once, "Връщане към урока" from
    // that bar puts the keyboard in the plan list, and Alt works there at once again.
    void menuBarKeysAcrossWindows()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        auto *bar = lesson->findChild<QMenuBar *>();
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        QVERIFY(bar && plan);
        QTest::keyClick(lesson, Qt::Key_Alt);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(activeCaption(bar), QStringLiteral("Задачи/Речник"));
        QTest::keyClick(bar, Qt::Key_Return);
        QWidget *tasks = p.lesson()->session().tasksWindow();
        QTRY_VERIFY(tasks->isVisible());
        QVERIFY(!lesson->isVisible());
        tasks->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tasks));
        auto *tasksBar = tasks->findChild<QMenuBar *>();
        QVERIFY(tasksBar);
        auto keyToWindow = [](QWidget *window, Qt::Key key) {
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused && focused->window() == window ? focused : window, key);
        };

        keyToWindow(tasks, Qt::Key_F10);
        QTRY_COMPARE(tasksBar->activeAction(), tasksBar->actions().value(0));
        QTest::keyClick(tasksBar, Qt::Key_Escape);
        QTRY_VERIFY(!tasksBar->activeAction());
        keyToWindow(tasks, Qt::Key_Alt);
        QCOMPARE(activeCaption(tasksBar), QStringLiteral("Връщане към урока"));
        QTest::keyClick(tasksBar, Qt::Key_Return);
        QTRY_VERIFY(lesson->isVisible());
        QVERIFY(!tasks->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), plan);

        keyToWindow(lesson, Qt::Key_Alt);
        QCOMPARE(bar->activeAction(), bar->actions().value(0));
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!bar->activeAction());

        // And into the tasks window again: Alt works there at once too.
        QTest::keyClick(lesson, Qt::Key_Alt);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Return);
        QTRY_VERIFY(tasks->isVisible());
        tasks->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tasks));
        keyToWindow(tasks, Qt::Key_Alt);
        QCOMPARE(tasksBar->activeAction(), tasksBar->actions().value(0));
    }

    // Every read-only text box keeps a keyboard caret, so that the arrow keys move it line by
    // line and a screen reader reads each line: the lesson's content, the definition, the
    // statement, the guidance, the solution and the focus view; also the answer field once its
    // time has run out.
    void arrowKeysReadReadOnlyText()
    {
        Program p;
        p.state.wremena[1][1] = QStringLiteral("1"); // task 1 runs out at once
        OPEN_WINDOW(lesson, p, Window::Lesson);
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        auto *content = lesson->findChild<QPlainTextEdit *>(QStringLiteral("Text_U(1)"));
        QVERIFY(plan && content);
        clickRow(plan, 0);
        QVERIFY(content->document()->blockCount() > 2);
        content->setFocus(Qt::TabFocusReason);
        const int line = content->textCursor().blockNumber();
        QTest::keyClick(content, Qt::Key_Down);
        QCOMPARE(content->textCursor().blockNumber(), line + 1);
        QTest::keyClick(content, Qt::Key_Up);
        QCOMPARE(content->textCursor().blockNumber(), line);

        OPEN_WINDOW(tasks, p, Window::Tasks);
        for (int i = 0; i < 20; ++i)
            p.lesson()->session().tasksWindow()->onTaskTimer();
        p.lesson()->focusCommand();
        QList<QPlainTextEdit *> fields{
            content, p.lesson()->session().focusView()->findChild<QPlainTextEdit *>(
                         QStringLiteral("Obsho_Pole"))};
        for (int i = 0; i <= 4; ++i)
            fields << tasks->findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(%1)").arg(i));
        for (QPlainTextEdit *field : fields) {
            QVERIFY(field);
            QVERIFY2(field->isReadOnly(), qPrintable(field->objectName()));
            QVERIFY2(field->textInteractionFlags() & Qt::TextSelectableByKeyboard,
                     qPrintable(field->objectName() + QStringLiteral(" has no keyboard caret")));
        }
    }

    // The level/type dialog by keyboard: the arrow keys move in a list without choosing,
    // Enter or Space chooses the entry, Escape closes the dialog without choosing; a click
    // chooses as before.
    void levelTypeDialogKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosenAfterDown");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    }
    void levelTypeDialogKeys()
    {
        QFETCH(int, key);
        QFETCH(int, chosenAfterDown);
        Program p;
        OPEN_WINDOW(dialog, p, Window::LevelType);
        auto *levels = dialog->findChild<QListWidget *>(QStringLiteral("Wremena(3)"));
        QVERIFY(levels && levels->count() > 3);
        QSignalSpy chosen(dialog, SIGNAL(taskChosen(int)));
        levels->setFocus(Qt::TabFocusReason);
        QTest::keyClick(levels, Qt::Key_Down);
        QTest::keyClick(levels, Qt::Key_Down);
        QVERIFY2(chosen.isEmpty(), "an arrow key chose a task");
        QVERIFY(dialog->isVisible());
        QVERIFY(levels->selectedItems().isEmpty());
        const int row = levels->currentRow();
        QVERIFY(row >= 1);
        const QString entry = levels->item(row)->text();
        const int task = entry.right(2).trimmed().toInt();
        QVERIFY(task > 1); // another task than the current one: the change is asked, and declined
        if (chosenAfterDown) p.prompt.answer(ui::Answer::No);
        QTest::keyClick(levels, Qt::Key(key));
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(chosen.size(), chosenAfterDown);
        if (chosenAfterDown) QCOMPARE(chosen.first().first().toInt(), task - 1);

        // A click chooses at once.
        p.lesson()
            ->session()
            .tasksWindow()
            ->findChild<QAction *>(QStringLiteral("mnu_Tip_Wid"))
            ->trigger();
        QTRY_VERIFY(dialog->isVisible());
        chosen.clear();
        QVERIFY(levels->item(2)->text().right(2).trimmed().toInt() > 1);
        p.prompt.answer(ui::Answer::No);
        clickRow(levels, 2);
        QCOMPARE(chosen.size(), 1);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(p.prompt.pending(), 0);
    }

    // Whenever a task is chosen, the task list's current item is that task's row: tabbing back
    // into the list, a screen reader hears the row, focused and selected, and no other row is
    // selected. After a keyboard choice, a declined click, the level/type dialog,
    // "Допълнително", and going back to the lesson and returning.
    void chosenTaskIsTheListsCurrentItem()
    {
        Program p;
        content::setItem(p.state.switchList, 25, QStringLiteral("0"));
        OPEN_WINDOW(tasks, p, Window::Tasks);
        tasks::TasksWindow *w = p.lesson()->session().tasksWindow();
        auto *taskList = tasks->findChild<QListWidget *>(QStringLiteral("List_Un(1)"));
        auto *statement = tasks->findChild<QWidget *>(QStringLiteral("Text_Un(2)"));
        QVERIFY(taskList && statement);
        auto heardOnReturn = [&]() -> QString {
            statement->setFocus(Qt::TabFocusReason);
            QTest::keyClick(statement, Qt::Key_Backtab);
            if (!taskList->hasFocus()) return QStringLiteral("<Shift+Tab did not reach the list>");
            // Qt refreshes the rows it has handed out only while a screen reader listens (the
            // list is refilled by "Допълнително"); a fresh interface reads the list as it is.
            if (QAccessibleInterface *old = accessible(taskList))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
            QAccessibleInterface *list = accessible(taskList);
            QAccessibleInterface *current = list ? list->focusChild() : nullptr;
            if (!current) return QStringLiteral("<no current item>");
            if (!current->state().focused || !current->state().selected)
                return QStringLiteral("<current item not focused and selected>");
            const QList<QAccessibleInterface *> selected = list->tableInterface()->selectedCells();
            if (selected.size() != 1 ||
                selected.first()->text(QAccessible::Name) != current->text(QAccessible::Name))
                return QStringLiteral("<another row is selected too>");
            return current->text(QAccessible::Name).trimmed();
        };
        auto rowText = [&](int row) { return taskList->item(row)->text().trimmed(); };

        QCOMPARE(heardOnReturn(), rowText(0)); // opening chose task 1

        taskList->setFocus(Qt::TabFocusReason);
        p.prompt.answer(ui::Answer::Yes);
        QTest::keyClick(taskList, Qt::Key_Down);
        p.prompt.answer(ui::Answer::No);
        QTest::keyClick(taskList, Qt::Key_Down); // asks again: declined
        QCOMPARE(heardOnReturn(), rowText(1));

        p.prompt.answer(ui::Answer::No);
        QTest::mouseClick(taskList->viewport(), Qt::LeftButton, {},
                          taskList->visualItemRect(taskList->item(3)).center());
        QCOMPARE(heardOnReturn(), rowText(1));

        w->findChild<QAction *>(QStringLiteral("mnu_Tip_Wid"))->trigger();
        auto *levels = w->findChild<QListWidget *>(QStringLiteral("Wremena(3)"));
        QVERIFY(levels && levels->count() > 4);
        const auto entry = levels->findItems(QStringLiteral(" 5"), Qt::MatchEndsWith);
        QCOMPARE(entry.size(), 1);
        p.prompt.answer(ui::Answer::Yes);
        levels->setCurrentItem(entry.first());
        QCOMPARE(heardOnReturn(), rowText(4));

        QAction *more = w->findChild<QAction *>(QStringLiteral("mnu_All_zadachi"));
        QVERIFY(more && more->isEnabled());
        more->trigger();
        QCOMPARE(heardOnReturn(), rowText(4));

        w->findChild<QAction *>(QStringLiteral("mnu_IzhodN"))->trigger();
        OPEN_WINDOW(again, p, Window::Tasks);
        QCOMPARE(again, tasks);
        QApplication::setActiveWindow(tasks);
        QVERIFY(QTest::qWaitForWindowActive(tasks));
        QCOMPARE(heardOnReturn(), rowText(4));
        QCOMPARE(p.prompt.pending(), 0);
    }

    // Escape in the appearance window is "Отказ": the window closes and no other window takes
    // the edited look. Escape in the focus view closes it.
    void escapeCloses()
    {
        Program p;
        OPEN_WINDOW(look, p, Window::Appearance);
        QPointer<QWidget> appearance = look;
        const std::int32_t lessonBefore = ui::backgroundValue(p.lesson());
        auto *red = look->findChild<QSlider *>(QStringLiteral("Slider1(0)"));
        QVERIFY(red);
        red->setFocus(Qt::TabFocusReason);
        QTest::keyClick(red, Qt::Key_PageUp); // an edit of the form background
        QTest::keyClick(red, Qt::Key_Escape);
        QTRY_VERIFY2(!appearance || !appearance->isVisible(), "Escape left the window open");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p.lesson()->appearance()->window());
        QCOMPARE(ui::backgroundValue(p.lesson()), lessonBefore);

        OPEN_WINDOW(focus, p, Window::Focus);
        auto *text = focus->findChild<QPlainTextEdit *>(QStringLiteral("Obsho_Pole"));
        QVERIFY(text);
        text->setFocus(Qt::TabFocusReason);
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY2(!focus->isVisible(), "Escape left the focus view open");
        QVERIFY(p.lesson()->session().focusView()); // only hidden: it keeps its remembered size
    }

    // ---- the lesson window as a screen reader meets it

    // The two tapes are progress bars a screen reader can ask: plan rows covered of all rows,
    // and seconds of reading time left of the chosen row's time.
    void tapesAreProgressBars()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        p.lesson()->session().readingTimer()->stop(); // the test gives the seconds itself
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        auto *planLabel = lesson->findChild<QWidget *>(QStringLiteral("Label_U(1)"));
        auto *readingLabel = lesson->findChild<QWidget *>(QStringLiteral("Label_U(2)"));
        QVERIFY(plan && planLabel && readingLabel);
        QAccessibleInterface *planTape = accessible(planLabel);
        QAccessibleInterface *reading = accessible(readingLabel);
        QVERIFY(planTape && reading);
        QCOMPARE(planTape->role(), QAccessible::ProgressBar);
        QCOMPARE(reading->role(), QAccessible::ProgressBar);
        QCOMPARE(planTape->text(QAccessible::Name), QStringLiteral("Покритие на плана"));
        QCOMPARE(reading->text(QAccessible::Name), QStringLiteral("Време за четене"));
        QVERIFY(!planTape->text(QAccessible::Description).isEmpty());
        QVERIFY(!reading->text(QAccessible::Description).isEmpty());
        QCOMPARE(progress(planTape), qMakePair(0, 8));
        QCOMPARE(progress(reading), qMakePair(0, 0)); // no row chosen: no reading time runs

        clickRow(plan, 0); // reading time 10 s
        QCOMPARE(p.lesson()->session().reading().planTime(0), 1);
        QCOMPARE(progress(reading), qMakePair(10, 10));
        QCOMPARE(reading->text(QAccessible::Value), QStringLiteral("10 от 10 секунди"));
        for (int s = 0; s < 4; ++s)
            p.lesson()->session().countdownStep();
        QCOMPARE(progress(reading), qMakePair(6, 10));
        QCOMPARE(reading->text(QAccessible::Value), QStringLiteral("6 от 10 секунди"));
        for (int s = 0; s < 6; ++s)
            p.lesson()->session().countdownStep();
        QCOMPARE(progress(reading), qMakePair(0, 10));
        QCOMPARE(progress(planTape), qMakePair(1, 8));
        QCOMPARE(planTape->text(QAccessible::Value), QStringLiteral("1 от 8 точки"));

        // The next row: its own time, from the full value.
        clickRow(plan, 1);
        const int seconds = p.lesson()->session().reading().planTime(2);
        QVERIFY(seconds > 0);
        QCOMPARE(progress(reading), qMakePair(seconds, seconds));
    }

    // What the reading countdown opens is told as it happens, each once: the end of each
    // point's reading time with the plan tape's new value by its name, "Задачи/Речник"
    // becoming available, the plan being covered.
    void readingEventsAnnounced()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        p.lesson()->session().readingTimer()->stop();
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        QVERIFY(plan && plan->count() == 8);
        zorvik::testing::Heard heard;
        for (int row = 0; row < plan->count(); ++row) {
            clickRow(plan, row);
            for (int second = 0; second <= 60; ++second)
                p.lesson()->session().countdownStep();
        }
        const QString end = QStringLiteral("Времето за четене на точката изтече. Покритие на "
                                           "плана: %1 от 8 точки.");
        QStringList expected{end.arg(1) + QStringLiteral(" Задачи/Речник е достъпно.")};
        for (int row = 2; row < 8; ++row)
            expected << end.arg(row);
        expected << end.arg(8) + QStringLiteral(" Планът е преминат.");
        QCOMPARE(heard.words(), expected);
        auto *notification = lesson->findChild<QWidget *>(QStringLiteral("Zorvik_news"));
        QVERIFY(notification);
        QCOMPARE(accessible(notification)->role(), QAccessible::Notification);
        QCOMPARE(accessible(notification)->text(QAccessible::Name), expected.last());
    }

    // Tabbing back into the plan lands on the chosen row, chosen by mouse or by key: it is the
    // list's current, focused and selected item, and choosing it ran nothing again.
    void chosenRowIsCurrentOnTabBack()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        p.lesson()->session().readingTimer()->stop();
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        QVERIFY(plan);
        auto tabAwayAndBack = [&] {
            QTest::keyClick(plan, Qt::Key_Tab);
            QVERIFY(!plan->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QVERIFY(plan->hasFocus());
        };
        auto focusedRow = [&] {
            QAccessibleInterface *row = accessible(plan)->focusChild();
            if (!row || !row->state().focused || !row->state().selected) return QString();
            return row->text(QAccessible::Name);
        };

        clickRow(plan, 2);
        tabAwayAndBack();
        QTRY_COMPARE(focusedRow(), plan->item(2)->text());
        QCOMPARE(p.lesson()->session().reading().planTime(0), 3);
        const int timeLeft = p.lesson()->session().reading().planTime(3);

        QTest::keyClick(plan, Qt::Key_Down);
        QCOMPARE(p.lesson()->session().reading().planTime(0), 4);
        tabAwayAndBack();
        QTRY_COMPARE(focusedRow(), plan->item(3)->text());
        QCOMPARE(p.lesson()->session().reading().planTime(0), 4);
        QCOMPARE(p.lesson()->session().reading().planTime(3), timeLeft);
    }

    // On the accessibility bus: coming back to the plan by Tab announces the chosen row, not
    // only the list; the tapes push no bare value that a screen reader would speak in place of
    // the row (their values are told in words, with their names).
    void chosenRowAndTapesAnnounced()
    {
        REQUIRE_ACCESS_BUS();
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        p.lesson()->session().readingTimer()->stop();
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        auto *planLabel = lesson->findChild<QWidget *>(QStringLiteral("Label_U(1)"));
        auto *readingLabel = lesson->findChild<QWidget *>(QStringLiteral("Label_U(2)"));
        QVERIFY(plan && planLabel && readingLabel);
        Announcements heard;

        clickRow(plan, 2);
        QTRY_COMPARE(heard.lastFocus(), plan->item(2)->text());
        QTest::keyClick(plan, Qt::Key_Tab);
        QTRY_COMPARE(heard.lastFocus(), QStringLiteral("Съдържание"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(heard.lastFocus(), plan->item(2)->text());

        const int seconds = p.lesson()->session().reading().planTime(3);
        for (int s = 0; s < seconds; ++s)
            p.lesson()->session().countdownStep();
        QTest::keyClick(plan, Qt::Key_Down);
        QTRY_COMPARE(heard.lastFocus(), plan->item(3)->text());
        QVERIFY(!heard.lastValue(readingLabel).isValid());
        QVERIFY(!heard.lastValue(planLabel).isValid());
    }

    // A command that replaces the content box's text gives the keyboard to the content box,
    // so that the new text is what a screen reader reads: by the menu bar's keys, by the
    // pop-up menu and by a mouse click on the bar.
    void informationCommandFocusesContent_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("entry");
        QTest::newRow("information entry by keys") << "keys"
                                                   << "Продължителност на урока";
        QTest::newRow("authors entry by keys") << "keys"
                                               << "За програмата";
        QTest::newRow("pop-up menu by keys") << "popup"
                                             << "Продължителност на урока";
        QTest::newRow("authors entry by mouse") << "mouse"
                                                << "Автор на урока";
    }
    void informationCommandFocusesContent()
    {
        QFETCH(QString, way);
        QFETCH(QString, entry);
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        auto *content = lesson->findChild<QPlainTextEdit *>(QStringLiteral("Text_U(1)"));
        auto *bar = lesson->findChild<QMenuBar *>();
        QVERIFY(plan && content && bar);
        plan->setFocus(Qt::TabFocusReason);
        QVERIFY(plan->hasFocus());
        const QString before = p.lesson()->contentText();

        // The sub-menu that holds the entry, and the entry.
        QMenu *menu = nullptr;
        QAction *target = nullptr;
        for (QAction *a : bar->actions())
            if (QMenu *m = a->menu())
                for (QAction *e : m->actions())
                    if (ui::caption(e) == entry) menu = m, target = e;
        QVERIFY(menu && target && target->isEnabled());
        // Down from the menu's first entry to the wanted one.
        auto walkTo = [&](QMenu *open) {
            QTRY_VERIFY(open->isVisible());
            for (int guard = 0; open->activeAction() != target && guard < 20; ++guard)
                QTest::keyClick(open, Qt::Key_Down);
            QCOMPARE(open->activeAction(), target);
            QTest::keyClick(open, Qt::Key_Return);
        };
        if (way == QLatin1String("keys")) {
            QTest::keyClick(lesson, Qt::Key_Alt);
            while (bar->activeAction() != menu->menuAction())
                QTest::keyClick(bar, Qt::Key_Right);
            QTest::keyClick(bar, Qt::Key_Down);
            walkTo(menu);
        } else if (way == QLatin1String("popup")) {
            auto *inner = lesson->findChild<QWidget *>(QStringLiteral("Zorvik_inner"));
            QTest::mouseClick(inner, Qt::RightButton, {}, QPoint(3, 3));
            walkTo(menu);
        } else {
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(menu->menuAction()).center());
            QTRY_VERIFY(menu->isVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(target).center());
        }
        QTRY_VERIFY(!menu->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), content);
        QAccessibleInterface *box = accessible(content);
        QVERIFY(box && box->state().focused);
        QVERIFY(box->textInterface());
        QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()),
                 content->toPlainText());
        QVERIFY(p.lesson()->contentText() != before);
    }

    // A screen reader names the lesson window by its caption, the whole of it.
    void lessonWindowNamedByCaption()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        QAccessibleInterface *window = accessible(lesson);
        QVERIFY(window);
        QCOMPARE(window->text(QAccessible::Name),
                 QStringLiteral("Зорвик - урочно съдържание. Разклонени алгоритми  Версия  .96 "
                                "от 2009/10/28"));
        QCOMPARE(window->text(QAccessible::Name), lesson->windowTitle());
    }

    // F10 opens the lesson window's menu bar as Alt does: the first command has the keyboard,
    // the arrows and Enter run a command, and Escape gives the keyboard back where it was.
    void menuBarByF10()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        auto *bar = lesson->findChild<QMenuBar *>();
        auto *topic = lesson->findChild<QWidget *>(QStringLiteral("Text_U(0)"));
        QVERIFY(bar && topic);
        topic->setFocus(Qt::TabFocusReason);
        QTest::keyClick(topic, Qt::Key_F10);
        QTRY_COMPARE(bar->activeAction(), bar->actions().value(0));
        QVERIFY(bar->hasFocus());
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(topic->hasFocus());
        QVERIFY(!bar->activeAction());

        QTest::keyClick(topic, Qt::Key_F10);
        QTRY_COMPARE(bar->activeAction(), bar->actions().value(0));
        QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(ui::caption(bar->activeAction()), QStringLiteral("Цвят/шрифт"));
        QTest::keyClick(bar, Qt::Key_Return);
        QVERIFY(p.lesson()->appearance()->window());
        QTRY_VERIFY(p.lesson()->appearance()->window()->isVisible());
    }

    // ---- from the first second, by keyboard alone

    // On opening the keyboard is in the plan and nothing is chosen; the first Down chooses
    // point 1 and that row is what a screen reader is told; Enter on it shows its text again
    // after another text replaced it, and the keyboard goes to the text, on its first line.
    void keyboardStartsInPlan()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        p.lesson()->session().readingTimer()->stop();
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        auto *content = lesson->findChild<QPlainTextEdit *>(QStringLiteral("Text_U(1)"));
        QVERIFY(plan && content);
        QTRY_COMPARE(QApplication::focusWidget(), plan);
        QCOMPARE(p.lesson()->session().reading().planTime(0), 0);

        QTest::keyClick(plan, Qt::Key_Down);
        QCOMPARE(p.lesson()->session().reading().planTime(0), 1);
        QAccessibleInterface *row = accessible(plan)->focusChild();
        QVERIFY(row && row->state().selected);
        QCOMPARE(row->text(QAccessible::Name), plan->item(0)->text());
        const QString pointText = p.lesson()->contentText();
        QVERIFY(!pointText.isEmpty());

        p.lesson()->showInformation(1); // "Допълнителен материал"
        QVERIFY(p.lesson()->contentText() != pointText);
        plan->setFocus(Qt::TabFocusReason);
        QTest::keyClick(plan, Qt::Key_Return);
        QCOMPARE(p.lesson()->contentText(), pointText);
        QCOMPARE(p.lesson()->session().reading().planTime(0), 1);
        QTRY_COMPARE(QApplication::focusWidget(), content);
        // The caret is at the start of the first line with text: read from its heading.
        QTextBlock heading = content->document()->begin();
        while (heading.isValid() && heading.text().trimmed().isEmpty())
            heading = heading.next();
        QVERIFY(heading.isValid());
        QCOMPARE(content->textCursor().position(), heading.position());
    }

    // A greyed command of a menu bar is reached by the arrow keys (a screen reader reads it as
    // unavailable) and Enter on it runs nothing.
    void greyedCommandIsReached()
    {
        std::vector<int> switches = zorvik::testing::classroomSwitches();
        std::erase(switches, 16); // "Задачи/Речник" waits for the plan
        Program p(switches);
        OPEN_WINDOW(lesson, p, Window::Lesson);
        auto *bar = lesson->findChild<QMenuBar *>();
        auto *toTasks = lesson->findChild<QAction *>(QStringLiteral("mnu_Wyprosi"));
        QVERIFY(bar && toTasks);
        QVERIFY(!toTasks->isEnabled()); // closed until a point is read
        QTest::keyClick(lesson, Qt::Key_Alt);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->activeAction(), toTasks);
        QTest::keyClick(bar, Qt::Key_Return);
        QVERIFY(!p.lesson()->session().tasksWindow()->isVisible());
        QVERIFY(lesson->isVisible());
    }

    // The tasks window opens with the keyboard in the task list, on the task shown; opened
    // again on a task already started, the task and its time are told first, and what the
    // countdown tells right after that comes after them, not in their place.
    void tasksWindowOpensInTaskList()
    {
        Program p;
        zorvik::testing::Heard heard;
        OPEN_WINDOW(tasks, p, Window::Tasks);
        p.lesson()->session().tasksWindow()->taskTimer()->stop(); // the test gives the ticks itself
        auto *list = tasks->findChild<QListWidget *>(QStringLiteral("List_Un(1)"));
        QVERIFY(list);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(heard.words().value(0).startsWith(QStringLiteral("Задача 1. ")));
        auto *news = tasks->findChild<QWidget *>(QStringLiteral("Zorvik_n_news"));
        QVERIFY(news);
        QTRY_COMPARE(accessible(news)->text(QAccessible::Name), heard.words().value(0));

        tasks->findChild<QAction *>(QStringLiteral("mnu_IzhodN"))->trigger();
        QTRY_VERIFY(!tasks->isVisible());
        p.lesson()->session().tasksWindow()->onTaskTimer(); // not running while in the lesson
        OPEN_WINDOW(again, p, Window::Tasks);
        p.lesson()->session().tasksWindow()->taskTimer()->stop();
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QVERIFY2(heard.words().last().startsWith(QStringLiteral("Задача 1. Остават ")),
                 qPrintable(heard.words().last()));
        const QString first = heard.words().last();
        QTRY_COMPARE(accessible(news)->text(QAccessible::Name), first);
        auto *announcer = static_cast<ui::Announcer *>(news);
        announcer->say(QStringLiteral("Появиха се указания: x"));
        QCOMPARE(accessible(news)->text(QAccessible::Name),
                 first + QStringLiteral(" Появиха се указания: x"));
    }

    // The focus view opened from the answer goes on where the pupil was typing: "edno",
    // "Фокус", " dve", Escape leaves "edno dve" in the answer.
    void focusViewTypesOnAtTheEnd()
    {
        Program p;
        OPEN_WINDOW(tasks, p, Window::Tasks);
        auto *answer = tasks->findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(0)"));
        QVERIFY(answer);
        answer->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(answer, QStringLiteral("edno"));
        tasks->findChild<QAction *>(QStringLiteral("mnu_Pylen_Ekran"))->trigger();
        QWidget *view = p.lesson()->session().focusView();
        QVERIFY(view->isVisible());
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        auto *large = view->findChild<QPlainTextEdit *>(QStringLiteral("Obsho_Pole"));
        QTRY_COMPARE(QApplication::focusWidget(), large);
        QTest::keyClicks(large, QStringLiteral(" dve"));
        QTest::keyClick(large, Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(answer->toPlainText(), QStringLiteral("edno dve"));
    }

    // Leaving tells whether the report was written, before the lesson is left: its file, or
    // that it was not written when the pupil leaves without it.
    void leavingTellsTheReport_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("words");
        QTest::newRow("written") << true << "Отчетът е записан във файла OTCHET.TXT.";
        QTest::newRow("not written") << false << "Отчетът не е записан.";
    }
    void leavingTellsTheReport()
    {
        QFETCH(bool, writable);
        QFETCH(QString, words);
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        if (!writable) QVERIFY(QDir(p.cwd.path()).mkdir(QStringLiteral("OTCHET.TXT")));
        p.prompt.answer(ui::Answer::Yes);
        if (!writable) p.prompt.answer(ui::Answer::Leave);
        zorvik::testing::Heard heard;
        QSignalSpy left(&(p.lesson())->session(), &lesson::LessonSession::left);
        lesson->findChild<QAction *>(QStringLiteral("Izhod"))->trigger();
        QTRY_COMPARE(left.count(), 1);
        QCOMPARE(heard.words(), QStringList{words});
    }

    // ---- the look for a projector, measured from the drawn pixels

    // The contrast figures of the designed look (its plan text on green) and of black and
    // white, as a projector's check computes them.
    void contrastRatios()
    {
        using appearance::contrastRatio;
        QCOMPARE(qRound(contrastRatio(ui::rgbValue(255, 255, 255), ui::rgbValue(0, 0, 0)) * 100),
                 2100);
        QCOMPARE(qRound(contrastRatio(ui::rgbValue(201, 206, 206), ui::rgbValue(0, 128, 0)) * 100),
                 323);
        QCOMPARE(contrastRatio(ui::rgbValue(0, 128, 0), ui::rgbValue(201, 206, 206)),
                 contrastRatio(ui::rgbValue(201, 206, 206), ui::rgbValue(0, 128, 0)));
        const appearance::ProjectorLook &look = appearance::projectorLook();
        for (std::int32_t back : {look.fieldBackground, look.formBackground})
            QVERIFY(contrastRatio(look.textColour, back) >= 7);
        QVERIFY(contrastRatio(look.titleText, look.titleBackground) >= 7);
        QVERIFY(contrastRatio(look.selectionText, look.selection) >= 7);
        QVERIFY(contrastRatio(look.selection, look.fieldBackground) >= 3);
        QVERIFY(contrastRatio(look.tapes[0], look.tapes[1]) >= 3);
        QVERIFY(contrastRatio(look.tapes[2], look.tapes[3]) >= 3);
        for (std::int32_t tape : look.tapes)
            QVERIFY(contrastRatio(tape, look.formBackground) >= 3);
    }

    // In the projector look the plan's text, the chosen row's text and the chosen row itself
    // stand out as drawn on the screen; the designed look is left as it was.
    void projectorLookFromPixels()
    {
        Program p;
        OPEN_WINDOW(lesson, p, Window::Lesson);
        p.lesson()->session().readingTimer()->stop();
        const QStringList designed = p.state.appearanceList;
        p.lesson()->useProjectorLook();
        QVERIFY(p.state.appearanceList != designed);
        QVERIFY(appearance::isProjectorLook(p.state.appearanceList));
        auto *plan = lesson->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        QVERIFY(plan);
        QTest::keyClick(plan, Qt::Key_Down);
        QTest::keyClick(plan, Qt::Key_Down);
        QCOMPARE(plan->currentRow(), 1);
        const QImage shot = plan->viewport()->grab().toImage();
        // A row's background (at its right end within the view, past its text) and the pixel of
        // its text that stands out most from it, inside the row's edges.
        auto rowContrast = [&shot](const QRect &row) {
            const QRect inner = row.adjusted(2, 3, -2, -3) & shot.rect().adjusted(0, 0, -3, 0);
            auto value = [](const QColor &c) { return ui::rgbValue(c.red(), c.green(), c.blue()); };
            const std::int32_t back = value(shot.pixelColor(inner.right(), inner.center().y()));
            double best = 1;
            for (int y = inner.top(); y <= inner.bottom(); ++y)
                for (int x = inner.left(); x <= inner.right(); ++x)
                    best = std::max(best,
                                    appearance::contrastRatio(back, value(shot.pixelColor(x, y))));
            return std::pair{back, best};
        };
        const auto plain = rowContrast(plan->visualItemRect(plan->item(0)));
        const auto chosen = rowContrast(plan->visualItemRect(plan->item(1)));
        QVERIFY2(plain.second >= 7, qPrintable(QString::number(plain.second)));
        QVERIFY2(chosen.second >= 7, qPrintable(QString::number(chosen.second)));
        // The chosen row's background against the list's.
        QVERIFY2(
            appearance::contrastRatio(chosen.first, plain.first) >= 3,
            qPrintable(QStringLiteral("%1 %2").arg(chosen.first, 0, 16).arg(plain.first, 0, 16)));
    }

    // Escape closes the full-size picture viewer, opened from the lesson window or from the
    // tasks window; it opens again on the next request.
    void escapeClosesPictureViewer()
    {
        Program p;
        OPEN_WINDOW(viewer, p, Window::Viewer);
        QTest::keyClick(viewer, Qt::Key_Escape);
        QTRY_VERIFY(!viewer->isVisible());
        QCOMPARE(p.lesson()->session().pictureViewer(), viewer); // only hidden
        OPEN_WINDOW(again, p, Window::Viewer);
        QCOMPARE(again, viewer);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused && focused->window() == viewer);
        QTest::keyClick(focused, Qt::Key_Escape);
        QTRY_VERIFY(!viewer->isVisible());
    }
};

QTEST_MAIN(TestAccess)
#include "test_access.moc"
