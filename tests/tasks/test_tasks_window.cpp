#include "content/lessonfolder.h"
#include "content/messages.h"
#include "content/picture.h"
#include "tasks/taskswindow.h"

#include "core/cp1251.h"
#include "core/numtext.h"
#include "core/stepclock.h"
#include "fixture.h"
#include "heard.h"
#include "scriptedprompt.h"
#include "tasks/messages.h"
#include "tasks/taskrules.h"
#include "tempcwd.h"
#include "ui/announcer.h"
#include "ui/colour.h"
#include "ui/linebreaks.h"
#include "ui/picturelabel.h"
#include "ui/twips.h"
#include "ui/wholerows.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace zorvik;
using namespace zorvik::tasks;
using testing::ScriptedPrompt;
using testing::setSwitch;
using testing::tasksLesson;
using ui::Answer;

namespace {

const QString kChange = QStringLiteral("Да премина ли към друга задача?");
const QString kHard =
    QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?");

QListWidget *list(QWidget *w, int i)
{
    return w->findChild<QListWidget *>(QStringLiteral("List_Un(%1)").arg(i));
}
QPlainTextEdit *field(QWidget *w, int i)
{
    return w->findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(%1)").arg(i));
}
QLabel *clock(QWidget *w)
{
    return w->findChild<QLabel *>(QStringLiteral("Chasownik_Label(0)"));
}
QAction *action(QWidget *w, const QString &name)
{
    QAction *a = w->findChild<QAction *>(name);
    if (!a) qFatal("no action %s", qPrintable(name));
    return a;
}
void ticks(TasksWindow &w, int count)
{
    for (int i = 0; i < count; ++i)
        w.onTaskTimer();
}
QByteArray fileBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
void typeAnswer(TasksWindow &w, const QString &text)
{
    field(&w, 0)->setPlainText(text);
}

// Records whether Timer_n ran while each question was on screen.
class TimerWatch final : public ui::Prompt
{
  public:
    TimerWatch(QTimer *timer, Answer answer) : m_timer(timer), m_answer(answer)
    {
        ui::setPrompt(this);
    }
    ~TimerWatch() override { ui::setPrompt(nullptr); }
    Answer ask(QWidget *, const ui::Message &message) override
    {
        texts.append(message.text);
        timerRan.append(m_timer->isActive());
        return m_answer;
    }
    QStringList texts;
    QList<bool> timerRan;

  private:
    QTimer *m_timer;
    Answer m_answer;
};

// A question answered Yes after the lesson was ended by the system while it was open: the
// answer kept then, as the report would take it, is recorded for each question.
class EndingPrompt final : public ui::Prompt
{
  public:
    EndingPrompt(TasksWindow &window, const content::LessonState &state)
        : m_window(window), m_state(state)
    {
        ui::setPrompt(this);
    }
    ~EndingPrompt() override { ui::setPrompt(nullptr); }
    Answer ask(QWidget *, const ui::Message &message) override
    {
        texts.append(message.text);
        m_window.keepAnswer();
        kept.append(m_state.listUn3.mid(1, 3));
        return Answer::Yes;
    }
    QStringList texts;
    QList<QStringList> kept; // the answers of tasks 1..3 as each question was open

  private:
    TasksWindow &m_window;
    const content::LessonState &m_state;
};

} // namespace

class TestTasksWindow : public QObject
{
    Q_OBJECT
  private slots:
    void builtAsDesigned()
    {
        auto s = tasksLesson();
        TasksWindow w(s);
        QCOMPARE(w.windowTitle(), QStringLiteral("Велдар - задачи + речник"));
        // The designed face by name, drawn by an installed family (its metric twin on Linux),
        // so Qt never works out stand-ins for a family that is not there.
        QCOMPARE(ui::faceOf(&w), QStringLiteral("Times New Roman"));
        QVERIFY2(QFontDatabase::families().contains(w.font().family()),
                 qPrintable(w.font().family()));
        QCOMPARE(ui::backgroundValue(&w), ui::rgbValue(128, 0, 0));

        QStringList bar;
        for (QAction *a : w.menuBar()->actions())
            bar << (a->menu() ? a->menu()->objectName() : a->objectName());
        QCOMPARE(bar, QStringList({"mnu_IzhodN", "mnu_Tip_Wid", "mnu_Pylen_Ekran",
                                   "mnu_All_zadachi", "zap_resheshenie"}));
        QVERIFY(action(&w, "mnu_IzhodN")->isEnabled());
        QVERIFY(!action(&w, "mnu_All_zadachi")->isEnabled());
        QCOMPARE(ui::caption(action(&w, "mnu_All_zadachi")), QStringLiteral("Допълнително"));
        QVERIFY(!action(&w, "mnu_ZapReshen(1)")->isVisible());
        QVERIFY(action(&w, "mnu_ZapReshen(2)")->isVisible());
        QCOMPARE(ui::caption(action(&w, "mnu_ZapReshen(3)")), QStringLiteral("Решение на автора"));

        // The lesson window's layout finds these among the central widget's children.
        const struct
        {
            const char *name;
            QRectF twips;
        } placed[] = {{"Text_Un(0)", {480, 6150, 11050, 1500}},
                      {"Text_Un(3)", {480, 4245, 11055, 1890}},
                      {"Chasownik_Label(0)", {480, 3750, 1095, 375}},
                      {"Picture_Un(0)", {480, 50, 3300, 2580}},
                      {"List_Un(0)", {3820, 50, 7700, 915}},
                      {"List_Un(1)", {480, 2650, 1125, 915}}};
        for (const auto &p : placed) {
            auto *c = w.centralWidget()->findChild<QWidget *>(p.name, Qt::FindDirectChildrenOnly);
            QVERIFY2(c, p.name);
            QCOMPARE(ui::placedGeometry(c), ui::pixelRect(p.twips, c));
        }
        QCOMPARE(field(&w, 4)->toolTip(), QStringLiteral(" Указания за текущия въпрос/задача  "));
        QVERIFY(field(&w, 2)->isReadOnly());
        QVERIFY(!field(&w, 0)->isReadOnly());

        // The statement field starts focused; the others have item 7 of the appearance list.
        QCOMPARE(ui::backgroundValue(field(&w, 2)), 125 + 256 * 110 + 65536 * 105);
        QCOMPARE(ui::backgroundValue(field(&w, 0)), 32768);
        // Without a configuration the built-in shown count is offered.
        QCOMPARE(list(&w, 1)->count(), 12);
        QCOMPARE(list(&w, 1)->item(4)->text(), QStringLiteral("05 "));
    }

    void builtInLessonOpensOnTaskOne()
    {
        ScriptedPrompt prompt;
        auto s = content::builtInLesson();
        TasksWindow w(s);
        w.applyStartupSwitches();
        QCOMPARE(list(&w, 1)->count(), int(ui::leadingWhole(s.uslowieL[0].at(0))));
        QCOMPARE(list(&w, 0)->count(), int(s.glosAll.size()) - 1);
        w.openFromLesson();
        QVERIFY(prompt.seen().isEmpty());
        QVERIFY(field(&w, 2)->toPlainText().startsWith(QLatin1Char('\n')));
        QVERIFY(field(&w, 2)->toPlainText().trimmed().size() > 0);
    }

    void startupSwitches_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("all off") << false;
        QTest::newRow("all on") << true;
    }
    void startupSwitches()
    {
        QFETCH(bool, on);
        auto s = tasksLesson();
        for (int n : {1, 3, 4, 8, 11, 15, 24, 26})
            setSwitch(s, n, on);
        TasksWindow w(s);
        w.applyStartupSwitches();
        QCOMPARE(list(&w, 1)->isEnabled(), on);
        QCOMPARE(!clock(&w)->isHidden(), on);
        QCOMPARE(list(&w, 0)->isEnabled(), on);
        QCOMPARE(w.findChild<QListWidget *>("Wremena(3)")->isEnabled(), on);
        QCOMPARE(w.findChild<QListWidget *>("Wremena(5)")->isEnabled(), on);
        QCOMPARE(action(&w, "mnu_ZapReshen(2)")->isEnabled(), on);
        QCOMPARE(action(&w, "mnu_ZapReshen(1)")->isVisible(), on);
        QCOMPARE(action(&w, "mnu_Pylen_Ekran")->isEnabled(), on);
        if (!on)
            QCOMPARE(field(&w, 1)->toPlainText(),
                     QStringLiteral("Достъпът до речника е забранен!"));

        w.enableMoreMenu();
        QVERIFY(action(&w, "mnu_All_zadachi")->isEnabled());
        auto *save = w.findChild<QMenu *>("zap_resheshenie");
        w.applyDriveRule(false);
        QVERIFY(!save->menuAction()->isEnabled());
        w.applyDriveRule(true);
        QVERIFY(save->menuAction()->isEnabled());
    }

    void termList()
    {
        auto s = tasksLesson();
        s.glosAll.append(QStringLiteral("Блок-схема")); // a second item of the same name
        s.glos.append(QStringLiteral("по-късно определение"));
        s.spiGr[0][4] = QStringLiteral("0.9");
        setSwitch(s, 4, true);
        s.listUr1[1] = QStringLiteral("2");
        TasksWindow w(s);
        w.applyStartupSwitches();
        QListWidget *terms = list(&w, 0);
        QStringList shown;
        for (int i = 0; i < terms->count(); ++i)
            shown << terms->item(i)->text();
        // Sorted without regard to letter case, unlike a code-unit sort ("Б" < "а").
        QCOMPARE(shown, QStringList({"аритметични операции", "Блок-схема", "Блок-схема",
                                     "циклични процеси"}));
        // The remembered position is selected and shown; the later of two equal names wins.
        QCOMPARE(terms->currentRow(), 2);
        QCOMPARE(field(&w, 1)->toPlainText(), QStringLiteral("по-късно определение"));
        terms->setCurrentRow(0);
        QCOMPARE(field(&w, 1)->toPlainText(), QStringLiteral("събиране\nизваждане"));
        QCOMPARE(content::item(s.listUr1, 1), QStringLiteral("0"));
    }

    void firstOpenAndCountdown()
    {
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        TasksWindow w(s);
        QCOMPARE(list(&w, 1)->currentRow(), -1);
        w.openFromLesson();
        QVERIFY(prompt.seen().isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(w.taskTimer()->isActive());
        QCOMPARE(w.taskTimer()->interval(), 100);
        QCOMPARE(list(&w, 1)->currentRow(), 0);
        QCOMPARE(content::item(s.listUr1, 2), QStringLiteral("1"));
        QCOMPARE(field(&w, 2)->toPlainText(), QStringLiteral("\nL1 на 1\nL2 на 1"));

        // 20.0 seconds in exact tenths: "19" after the first tick, "0" on the last tenth.
        ticks(w, 1);
        QCOMPARE(clock(&w)->text(), QStringLiteral("19"));
        ticks(w, 199);
        QCOMPARE(clock(&w)->text(), QStringLiteral("0"));
        QVERIFY(!field(&w, 0)->isReadOnly());
        QVERIFY(field(&w, 3)->toPlainText().isEmpty());
        QVERIFY(field(&w, 4)->toPlainText().isEmpty()); // switch 5 off: no guidance

        // Time up: the answer locked, the stored limit and delay "0", the solution shown.
        ticks(w, 1);
        QVERIFY(field(&w, 0)->isReadOnly());
        QCOMPARE(content::item(s.wremena[1], 1), QStringLiteral("0"));
        QCOMPARE(content::item(s.wremena[0], 1), QStringLiteral("0"));
        QCOMPARE(field(&w, 3)->toPlainText(), QStringLiteral("\nS1 на 1\nS2 на 1"));
        ticks(w, 5);
        QCOMPARE(clock(&w)->text(), QStringLiteral("0")); // the solution stops the tick
    }

    // Timer_n's firings count real time: a firing the busy event loop delivered late makes up
    // the steps it missed, and the time a question is on screen does not count.
    void countdownKeepsRealTime()
    {
        qint64 now = 100000;
        ui::setStepClockSource([&now] { return now; });
        auto s = tasksLesson();
        s.listUn3[2] = QStringLiteral("за 2");
        TasksWindow w(s);
        w.openFromLesson(); // 20 s from here
        now += 99;
        w.onTaskTimerFired();
        QCOMPARE(clock(&w)->text(), QString()); // less than a step: nothing yet
        now += 1;
        w.onTaskTimerFired();
        QCOMPARE(clock(&w)->text(), QStringLiteral("19"));
        now += 6050; // the window was busy for six seconds
        w.onTaskTimerFired();
        QCOMPARE(clock(&w)->text(), QStringLiteral("13")); // 13.9 s left
        {
            // Thirty seconds on the change question, answered No.
            struct SlowNo final : ui::Prompt
            {
                qint64 &now;
                explicit SlowNo(qint64 &n) : now(n) { ui::setPrompt(this); }
                ~SlowNo() override { ui::setPrompt(nullptr); }
                Answer ask(QWidget *, const ui::Message &) override
                {
                    now += 30000;
                    return Answer::No;
                }
            } slowNo(now);
            list(&w, 1)->setCurrentRow(1);
        }
        QCOMPARE(list(&w, 1)->currentRow(), 0);
        now += 1000;
        w.onTaskTimerFired();
        QCOMPARE(clock(&w)->text(), QStringLiteral("12")); // 12.9 s left, not run out
        QVERIFY(!field(&w, 0)->isReadOnly());
        // The whole rest at once: time up, the solution shown.
        now += 20000;
        w.onTaskTimerFired();
        QCOMPARE(clock(&w)->text(), QStringLiteral("0"));
        QVERIFY(field(&w, 0)->isReadOnly());
        QCOMPARE(field(&w, 3)->toPlainText(), QStringLiteral("\nS1 на 1\nS2 на 1"));
        ui::setStepClockSource(nullptr);
    }

    void changeTask_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("No keeps the task") << false;
        QTest::newRow("Yes changes") << true;
    }
    void changeTask()
    {
        QFETCH(bool, agree);
        auto s = tasksLesson();
        s.listUn3[2] = QStringLiteral("старо за 2");
        TasksWindow w(s);
        w.openFromLesson();
        typeAnswer(w, QStringLiteral("мой отговор"));
        ticks(w, 15); // 18.5 left
        TimerWatch watch(w.taskTimer(), agree ? Answer::Yes : Answer::No);
        list(&w, 1)->setCurrentRow(1);
        QCOMPARE(watch.texts, QStringList{kChange});
        QCOMPARE(watch.timerRan, QList<bool>{false});
        QVERIFY(w.taskTimer()->isActive());
        ticks(w, 1);
        if (!agree) {
            QCOMPARE(list(&w, 1)->currentRow(), 0);
            QCOMPARE(field(&w, 2)->toPlainText(), QStringLiteral("\nL1 на 1\nL2 на 1"));
            QCOMPARE(field(&w, 0)->toPlainText(), QStringLiteral("мой отговор"));
            QCOMPARE(content::item(s.listUr1, 2), QStringLiteral("1"));
            QCOMPARE(clock(&w)->text(), QStringLiteral("18"));
        } else {
            QCOMPARE(list(&w, 1)->currentRow(), 1);
            QCOMPARE(field(&w, 2)->toPlainText(), QStringLiteral("\nL1 на 2\nL2 на 2"));
            QCOMPARE(field(&w, 0)->toPlainText(), QStringLiteral("старо за 2"));
            QCOMPARE(content::item(s.listUn3, 1), QStringLiteral("мой отговор"));
            QCOMPARE(content::item(s.listUr1, 2), QStringLiteral("2"));
            QCOMPARE(clock(&w)->text(), QStringLiteral("19"));
        }
    }

    // An answer typed in task 2, then Down to task 3: while the questions about leaving task 2
    // (and about the difficult task 3) are open, the answer kept is task 2's, never task 3's.
    void answerStaysWithItsTaskWhileAsked_data()
    {
        QTest::addColumn<bool>("hardQuestion");
        QTest::newRow("the task-change question") << false;
        QTest::newRow("and the difficult-task question") << true;
    }
    void answerStaysWithItsTaskWhileAsked()
    {
        QFETCH(bool, hardQuestion);
        auto s = tasksLesson();
        setSwitch(s, 25, hardQuestion);
        s.listUn3[3] = QStringLiteral("старо за 3");
        TasksWindow w(s);
        w.openFromLesson();
        typeAnswer(w, QStringLiteral("за 1"));
        {
            EndingPrompt toTwo(w, s);
            list(&w, 1)->setCurrentRow(1);
        }
        typeAnswer(w, QStringLiteral("за 2"));
        EndingPrompt prompt(w, s);
        list(&w, 1)->setCurrentRow(2); // task 3, level 2
        QCOMPARE(prompt.texts, hardQuestion ? QStringList({kChange, kHard}) : QStringList{kChange});
        const QStringList kept = {QStringLiteral("за 1"), QStringLiteral("за 2"),
                                  QStringLiteral("старо за 3")};
        for (const QStringList &answers : prompt.kept)
            QCOMPARE(answers, kept);
        // Once task 3 is on screen its own answer is there, and task 2's stays with task 2.
        QCOMPARE(field(&w, 0)->toPlainText(), QStringLiteral("старо за 3"));
        typeAnswer(w, QStringLiteral("за 3"));
        w.keepAnswer();
        QCOMPARE(s.listUn3.mid(1, 3), QStringList({QStringLiteral("за 1"), QStringLiteral("за 2"),
                                                   QStringLiteral("за 3")}));
    }

    void difficultTask_data()
    {
        QTest::addColumn<bool>("takesIt");
        QTest::newRow("takes it") << true;
        QTest::newRow("declines") << false;
    }
    void difficultTask()
    {
        QFETCH(bool, takesIt);
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        setSwitch(s, 25, true);
        TasksWindow w(s);
        w.openFromLesson();
        prompt.answer(Answer::Yes).answer(takesIt ? Answer::Yes : Answer::No);
        list(&w, 1)->setCurrentRow(2); // task 3, level 2
        QCOMPARE(prompt.seen().size(), 2);
        QCOMPARE(prompt.seen().at(0).text, kChange);
        QCOMPARE(prompt.seen().at(1).text, kHard);
        QVERIFY(w.taskTimer()->isActive());
        ticks(w, 1);
        if (takesIt) {
            QCOMPARE(list(&w, 1)->currentRow(), 2);
            QCOMPARE(field(&w, 2)->toPlainText(), QStringLiteral("\nL1 на 3\nL2 на 3"));
            QCOMPARE(clock(&w)->text(), QStringLiteral("199")); // 10 x 20 s
        } else {
            QCOMPARE(list(&w, 1)->currentRow(), 0);
            QCOMPARE(field(&w, 2)->toPlainText(), QStringLiteral("\nL1 на 1\nL2 на 1"));
            QCOMPARE(clock(&w)->text(), QStringLiteral("19"));
        }
    }

    // "Не" to either question, after a real click on row "02" or the Down key: the kept task is
    // both the current row and the only highlighted one, its statement stays and a save
    // writes its file.
    void declinedChoiceKeepsTheHighlight_data()
    {
        QTest::addColumn<bool>("hard");
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("change question, mouse") << false << true;
        QTest::newRow("change question, Down") << false << false;
        QTest::newRow("difficulty question, mouse") << true << true;
        QTest::newRow("difficulty question, Down") << true << false;
    }
    void declinedChoiceKeepsTheHighlight()
    {
        QFETCH(bool, hard);
        QFETCH(bool, byMouse);
        testing::TempCwd cwd;
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        setSwitch(s, 1, true);
        setSwitch(s, 25, true);
        s.wremena[4][2] = QStringLiteral("2"); // task 2 is difficult in this case
        if (!hard) s.wremena[4][2] = QStringLiteral("1");
        TasksWindow w(s);
        w.applyStartupSwitches();
        w.openFromLesson();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QListWidget *tasks = list(&w, 1);
        if (hard)
            prompt.answer(Answer::Yes).answer(Answer::No);
        else
            prompt.answer(Answer::No);
        if (byMouse) {
            const QRect row = tasks->visualItemRect(tasks->item(1));
            QVERIFY(tasks->viewport()->rect().contains(row.center()));
            QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, row.center());
        } else {
            tasks->setFocus();
            QTest::keyClick(tasks, Qt::Key_Down);
        }
        QCOMPARE(prompt.seen().size(), hard ? 2 : 1);
        QCOMPARE(prompt.seen().last().text, hard ? kHard : kChange);
        QCOMPARE(tasks->currentRow(), 0);
        QList<int> highlighted;
        for (QListWidgetItem *i : tasks->selectedItems())
            highlighted << tasks->row(i);
        QCOMPARE(highlighted, QList<int>{0});
        QCOMPARE(field(&w, 2)->toPlainText(), QStringLiteral("\nL1 на 1\nL2 на 1"));
        action(&w, "mnu_ZapReshen(1)")->trigger();
        QCOMPARE(QDir(cwd.path()).entryList(QDir::Files), QStringList{"KAVRI4_01.TXT"});
    }

    void guidance_data()
    {
        QTest::addColumn<bool>("switch5");
        QTest::newRow("switch 5 on") << true;
        QTest::newRow("switch 5 off") << false;
    }
    void guidance()
    {
        QFETCH(bool, switch5);
        auto s = tasksLesson();
        setSwitch(s, 5, switch5);
        TasksWindow w(s);
        w.openFromLesson();
        ticks(w, 40); // 16.0 left
        QVERIFY(field(&w, 4)->toPlainText().isEmpty());
        ticks(w, 1); // 15.9: below 16
        if (switch5) {
            QCOMPARE(
                field(&w, 4)->toPlainText(),
                QStringLiteral("Имате достъп до допълнително упътване за въпроса\n\nупътване 1"));
            QCOMPARE(content::item(s.wremena[0], 1), QStringLiteral("0"));
        } else {
            QVERIFY(field(&w, 4)->toPlainText().isEmpty());
            QCOMPARE(content::item(s.wremena[0], 1), QStringLiteral("5"));
        }
    }

    // Every box the program fills shows its first line with text at the top (read through the
    // box's visible area), and the guidance box the guidance itself when it arrives.
    void boxesShowTheirFirstTextLine()
    {
        auto s = tasksLesson();
        for (int sw : {4, 5, 6})
            setSwitch(s, sw, true);
        s.glos[1] = QStringLiteral("\r\n\r\nповтарящи се действия");
        TasksWindow w(s);
        w.applyStartupSwitches();
        w.openFromLesson();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto topLine = [](QPlainTextEdit *box) {
            return box->cursorForPosition(QPoint(3, 3)).block().text();
        };
        const auto inView = [](QPlainTextEdit *box, const QTextBlock &line) {
            const QRect caret = box->cursorRect(QTextCursor(line));
            return box->viewport()->rect().contains(caret.topLeft()) &&
                   box->viewport()->rect().contains(caret.bottomLeft());
        };

        QCOMPARE(topLine(field(&w, 2)), QStringLiteral("L1 на 1"));
        QCOMPARE(field(&w, 2)->toPlainText(), QStringLiteral("\nL1 на 1\nL2 на 1")); // text kept

        const QList<QListWidgetItem *> term =
            list(&w, 0)->findItems(QStringLiteral("циклични процеси"), Qt::MatchExactly);
        QCOMPARE(term.size(), 1);
        list(&w, 0)->setCurrentItem(term.first());
        QCOMPARE(topLine(field(&w, 1)), QStringLiteral("повтарящи се действия"));

        ticks(w, 41);
        QPlainTextEdit *guidance = field(&w, 4);
        QVERIFY(!guidance->toPlainText().isEmpty());
        // The box has room for one line and a half: the guidance line is the one shown whole.
        QVERIFY(guidance->viewport()->height() < 2 * guidance->fontMetrics().lineSpacing());
        QCOMPARE(guidance->document()->lastBlock().text(), QStringLiteral("упътване 1"));
        QVERIFY(inView(guidance, guidance->document()->lastBlock()));
        // The caret stays on the first line with text, where a screen reader starts.
        QCOMPARE(guidance->textCursor().block().text(),
                 QStringLiteral("Имате достъп до допълнително упътване за въпроса"));

        // A box with room for all of it keeps the heading above the guidance.
        guidance->resize(guidance->width(), 6 * guidance->fontMetrics().lineSpacing());
        ticks(w, 160); // the time runs out: the solution
        QCOMPARE(topLine(field(&w, 3)), QStringLiteral("S1 на 1"));
        ui::showBoxText(guidance, taskGuidance(s, 1), true);
        QCOMPARE(topLine(guidance),
                 QStringLiteral("Имате достъп до допълнително упътване за въпроса"));
        QVERIFY(inView(guidance, guidance->document()->lastBlock()));
    }

    // A task of level 2 with delay 8 and limit 24 runs 240 s; its guidance comes through the
    // window's tick when 79.1 s are used, as a level-1 task's comes after its delay.
    void guidanceOfAHarderTask()
    {
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        setSwitch(s, 5, true);
        s.wremena[0][3] = QStringLiteral("8");
        s.wremena[1][3] = QStringLiteral("24");
        TasksWindow w(s);
        w.openFromLesson();
        prompt.answer(Answer::Yes);
        list(&w, 1)->setCurrentRow(2);
        QCOMPARE(field(&w, 2)->toPlainText(), QStringLiteral("\nL1 на 3\nL2 на 3"));
        ticks(w, 790);
        QVERIFY(field(&w, 4)->toPlainText().isEmpty());
        QCOMPARE(clock(&w)->text(), QStringLiteral("161"));
        ticks(w, 1);
        QCOMPARE(field(&w, 4)->toPlainText(),
                 QStringLiteral("Имате достъп до допълнително упътване за въпроса\n\nупътване 3"));
        QCOMPARE(content::item(s.wremena[0], 3), QStringLiteral("0"));
    }

    void solutionAccess_data()
    {
        QTest::addColumn<bool>("switch6");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("solution");
        const QString noAccess = QStringLiteral("Нямате достъп за раглеждане на решението!");
        QTest::newRow("off, task 1") << false << 0 << "\nS1 на 1\nS2 на 1";
        QTest::newRow("off, task 2") << false << 1 << noAccess;
        QTest::newRow("on, task 2") << true << 1 << "\nS1 на 2\nS2 на 2";
    }
    void solutionAccess()
    {
        QFETCH(bool, switch6);
        QFETCH(int, row);
        QFETCH(QString, solution);
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        setSwitch(s, 6, switch6);
        TasksWindow w(s);
        w.openFromLesson();
        if (row > 0) {
            prompt.answer(Answer::Yes);
            list(&w, 1)->setCurrentRow(row);
        }
        ticks(w, 201);
        QVERIFY(field(&w, 0)->isReadOnly());
        QCOMPARE(field(&w, 3)->toPlainText(), solution);
    }

    // Task 2 ran out, then is chosen again through the level/type dialog or "Допълнително":
    // the read-only step brings back the guidance and the solution under switches 5 and 6
    // only, as when its time ran out.
    void runOutTaskChosenAgainKeepsTheSwitches_data()
    {
        QTest::addColumn<bool>("switch5");
        QTest::addColumn<bool>("switch6");
        QTest::addColumn<bool>("throughDialog");
        for (bool dialog : {true, false}) {
            const char *way = dialog ? "level/type dialog" : "Допълнително";
            for (bool g : {false, true})
                for (bool sol : {false, true})
                    QTest::addRow("%s, switch 5 %s, switch 6 %s", way, g ? "on" : "off",
                                  sol ? "on" : "off")
                        << g << sol << dialog;
        }
    }
    void runOutTaskChosenAgainKeepsTheSwitches()
    {
        QFETCH(bool, switch5);
        QFETCH(bool, switch6);
        QFETCH(bool, throughDialog);
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        setSwitch(s, 5, switch5);
        setSwitch(s, 6, switch6);
        setSwitch(s, 8, true);
        TasksWindow w(s);
        w.applyStartupSwitches();
        w.enableMoreMenu();
        w.openFromLesson();
        prompt.answer(Answer::Yes);
        list(&w, 1)->setCurrentRow(1);
        ticks(w, 201);
        QVERIFY(field(&w, 0)->isReadOnly());

        if (throughDialog) {
            action(&w, "mnu_Tip_Wid")->trigger();
            auto *levels = w.findChild<QListWidget *>("Wremena(3)");
            const auto entry = levels->findItems("Сложност 1 за задача 2", Qt::MatchExactly);
            QCOMPARE(entry.size(), 1);
            levels->setCurrentItem(entry.first());
        } else {
            action(&w, "mnu_All_zadachi")->trigger();
        }
        QCOMPARE(list(&w, 1)->currentRow(), 1);
        QVERIFY(field(&w, 3)->toPlainText().isEmpty());
        ticks(w, 1);
        QCOMPARE(field(&w, 4)->toPlainText().isEmpty(), !switch5);
        QCOMPARE(field(&w, 3)->toPlainText(),
                 switch6 ? QStringLiteral("\nS1 на 2\nS2 на 2")
                         : QStringLiteral("Нямате достъп за раглеждане на решението!"));
        QVERIFY(prompt.seen().size() == 1);
    }

    // What a screen reader is told when task 2 runs out, and when it is chosen again and the
    // read-only step shows its solution once more: the words follow switch 6.
    void timeUpIsAnnounced_data()
    {
        QTest::addColumn<bool>("switch6");
        QTest::addColumn<QString>("solution");
        QTest::newRow("switch 6 on") << true << "Решението на автора е в полето Решение.";
        QTest::newRow("switch 6 off") << false << "Нямате достъп за раглеждане на решението!";
    }
    void timeUpIsAnnounced()
    {
        QFETCH(bool, switch6);
        QFETCH(QString, solution);
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        setSwitch(s, 6, switch6);
        TasksWindow w(s);
        w.enableMoreMenu();
        w.openFromLesson();
        prompt.answer(Answer::Yes);
        list(&w, 1)->setCurrentRow(1);
        zorvik::testing::Heard heard;
        ticks(w, 201);
        action(&w, "mnu_All_zadachi")->trigger();
        ticks(w, 5);
        QCOMPARE(
            heard.words(),
            QStringList(
                {QStringLiteral("Остават десет секунди."),
                 QStringLiteral("Времето изтече. Полето за отговор е само за четене. ") + solution,
                 QStringLiteral("Задача 2. Времето за решаване е изтекло."), solution}));
    }

    void runOutTaskStaysLocked()
    {
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        TasksWindow w(s);
        w.openFromLesson();
        ticks(w, 201);
        prompt.answer(Answer::Yes).answer(Answer::Yes);
        list(&w, 1)->setCurrentRow(1);
        QVERIFY(!field(&w, 0)->isReadOnly());
        list(&w, 1)->setCurrentRow(0);
        QVERIFY(!field(&w, 0)->isReadOnly());
        // Task 1 ran out: choosing it does not unlock the answer (it keeps the state task 2
        // left), its countdown restarts at 0 and the next tick ends its time again.
        QCOMPARE(content::item(s.wremena[1], 1), QStringLiteral("0"));
        QVERIFY(field(&w, 3)->toPlainText().isEmpty());
        ticks(w, 1);
        QVERIFY(field(&w, 0)->isReadOnly());
        QCOMPARE(field(&w, 3)->toPlainText(), QStringLiteral("\nS1 на 1\nS2 на 1"));
    }

    // What a screen reader is told through a task's life, in order: the task that starts with
    // its time, the current task again after a declined change, the time left on F3, the file
    // saved, the time running out, typing into the closed answer (once), F3 after the end.
    void aTaskIsSaidFromStartToEnd()
    {
        ScriptedPrompt prompt;
        zorvik::testing::TempCwd cwd;
        auto s = tasksLesson();
        s.wremena[1][2] = QStringLiteral("75");
        TasksWindow w(s);
        zorvik::testing::Heard heard;
        w.openFromLesson();
        prompt.answer(Answer::Yes);
        list(&w, 1)->setCurrentRow(1);
        prompt.answer(Answer::No);
        list(&w, 1)->setCurrentRow(2);
        ticks(w, 10);
        action(&w, "sayTimeLeft")->trigger();
        action(&w, "mnu_ZapReshen(2)")->trigger();
        ticks(w, 741);
        QTest::keyClicks(field(&w, 0), QStringLiteral("yes"));
        QTest::keyClick(field(&w, 0), Qt::Key_Left); // moves the caret: says nothing
        action(&w, "sayTimeLeft")->trigger();
        QCOMPARE(heard.words(), (QStringList{
                                    "Задача 1. 20 секунди за решаване.",
                                    "Задача 2. 75 секунди за решаване.",
                                    "Задача 2. Остават 75 секунди.",
                                    "Остават 74 секунди.",
                                    "Записано във файла KAVRI4_02.TXT.",
                                    "Остава една минута.",
                                    "Остават десет секунди.",
                                    "Времето изтече. Полето за отговор е само за четене. "
                                    "Нямате достъп за раглеждане на решението!",
                                    "Времето изтече. Полето за отговор не приема повече текст.",
                                    "Времето изтече.",
                                }));
        QVERIFY(field(&w, 0)->toPlainText().isEmpty());
        auto *notification = w.findChild<ui::Announcer *>(QStringLiteral("Zorvik_n_news"));
        QVERIFY(notification);
        QCOMPARE(QAccessible::queryAccessibleInterface(notification)->role(),
                 QAccessible::Notification);
    }

    void returnAndReopen()
    {
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        TasksWindow w(s);
        w.openFromLesson();
        typeAnswer(w, QStringLiteral("отговор"));
        ticks(w, 10);
        QSignalSpy back(&w, &TasksWindow::returnToLessonRequested);
        action(&w, "mnu_IzhodN")->trigger();
        QCOMPARE(back.count(), 1);
        QVERIFY(!w.taskTimer()->isActive());
        QVERIFY(!w.isVisible());
        QCOMPARE(content::item(s.listUn3, 1), QStringLiteral("отговор"));

        w.openFromLesson();
        QVERIFY(prompt.seen().isEmpty());
        QCOMPARE(list(&w, 1)->currentRow(), 0);
        QCOMPARE(field(&w, 0)->toPlainText(), QStringLiteral("отговор"));
        ticks(w, 1);
        QCOMPARE(clock(&w)->text(), QStringLiteral("18")); // 18.9: it went on

        // The close box goes back to the lesson the same way: nothing is left without a window.
        typeAnswer(w, QStringLiteral("друг отговор"));
        QVERIFY(!w.close());
        QCOMPARE(back.count(), 2);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.taskTimer()->isActive());
        QCOMPARE(content::item(s.listUn3, 1), QStringLiteral("друг отговор"));
    }

    void savedFiles()
    {
        testing::TempCwd cwd;
        ScriptedPrompt prompt; // a successful save shows nothing
        auto s = tasksLesson();
        setSwitch(s, 15, true);
        setSwitch(s, 11, true);
        TasksWindow w(s);
        w.applyStartupSwitches(); // switch 1 off: the task list is disabled
        QVERIFY(!list(&w, 1)->isEnabled());

        action(&w, "mnu_ZapReshen(2)")->trigger(); // nothing selected yet
        QVERIFY(QFile::exists(cwd.file("KAVRI4_00.TXT")));
        QVERIFY(list(&w, 1)->isEnabled());

        w.openFromLesson();
        QTest::keyClicks(field(&w, 0), QStringLiteral("X"));
        QTest::keyClick(field(&w, 0), Qt::Key_Return);
        field(&w, 0)->insertPlainText(QStringLiteral("б☺")); // keyClicks types Latin-1 only
        prompt.answer(Answer::Ok).answer(Answer::Ok);        // "☺" not kept, told after each save
        action(&w, "mnu_ZapReshen(1)")->trigger();
        const QByteArray mode1 = "\xD3\xF1\xEB\xEE\xE2\xE8\xE5 \xED\xE0 \xE7\xE0\xE4\xE0\xF7\xE0"
                                 "\xF2\xE0:\r\n\r\nL1 \xED\xE0 1\r\nL2 \xED\xE0 1"
                                 "\xCF\xF0\xE5\xE4\xF1\xF2\xE0\xE2\xE5\xED\xEE \xF0\xE5\xF8\xE5"
                                 "\xED\xE8\xE5:\r\nX\r\n\xE1?";
        QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")), mode1);

        action(&w, "mnu_ZapReshen(2)")->trigger();
        QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")), QByteArray("X\r\n\xE1?"));
        prompt.answer(Answer::Ok); // before the time ran out: nothing to save, the pupil is told
        action(&w, "mnu_ZapReshen(3)")->trigger();
        QCOMPARE(prompt.seen().last().text, messages::solutionNotShown().text);
        QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")), QByteArray("X\r\n\xE1?"));

        for (int row : {4, 11}) {
            prompt.answer(Answer::Yes);
            list(&w, 1)->setCurrentRow(row);
            action(&w, "mnu_ZapReshen(2)")->trigger();
        }
        QVERIFY(QFile::exists(cwd.file("KAVRI4_05.TXT")));
        QVERIFY(QFile::exists(cwd.file("KAVRI4_12.TXT")));
        QCOMPARE(prompt.seen().size(), 5);
    }

    // "Решение на автора" never empties a file: with no solution shown nothing is written; over
    // the pupil's saved answer it asks first, and Не (the default) keeps the file byte for byte.
    void authorSolutionNeverOverwritesUnasked_data()
    {
        QTest::addColumn<QByteArray>("before"); // the task's file before the save; null: none
        QTest::addColumn<bool>("yes");          // the answer to the question, when it is asked
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("replaced");
        const QByteArray solution = "\r\nS1 \xED\xE0 1\r\nS2 \xED\xE0 1";
        QTest::newRow("no file") << QByteArray() << false << false << true;
        QTest::newRow("empty file") << QByteArray("") << false << false << true;
        QTest::newRow("the same solution") << solution << false << false << true;
        QTest::newRow("pupil's answer, Не")
            << QByteArray("my answer\r\n\xE1") << false << true << false;
        QTest::newRow("pupil's answer, Да")
            << QByteArray("my answer\r\n\xE1") << true << true << true;
        QTest::newRow("solution and more, Не") << solution + "x" << false << true << false;
    }
    void authorSolutionNeverOverwritesUnasked()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        QFETCH(bool, replaced);
        testing::TempCwd cwd;
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        setSwitch(s, 6, true);
        TasksWindow w(s);
        w.applyStartupSwitches();
        w.openFromLesson();
        if (!before.isNull()) {
            QFile f(cwd.file("KAVRI4_01.TXT"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }

        // While the time runs there is no solution: nothing is written, the pupil is told.
        prompt.answer(Answer::Ok);
        action(&w, "mnu_ZapReshen(3)")->trigger();
        QCOMPARE(prompt.seen().size(), 1);
        QCOMPARE(prompt.seen().at(0).text, messages::solutionNotShown().text);
        QCOMPARE(QFile::exists(cwd.file("KAVRI4_01.TXT")), !before.isNull());
        if (!before.isNull()) QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")), before);

        for (int i = 0; i <= 200; ++i)
            w.onTaskTimer(); // the 20 s run out: the solution is shown
        QVERIFY(field(&w, 0)->isReadOnly());
        QCOMPARE(field(&w, 3)->toPlainText(), QStringLiteral("\nS1 на 1\nS2 на 1"));

        if (asked) prompt.answer(yes ? Answer::Yes : Answer::No);
        action(&w, "mnu_ZapReshen(3)")->trigger();
        QCOMPARE(prompt.pending(), 0);
        QCOMPARE(prompt.seen().size(), asked ? 2 : 1);
        if (asked) {
            const ui::Message &m = prompt.seen().at(1);
            QCOMPARE(m.text, messages::replaceSavedAnswer(QStringLiteral("KAVRI4_01.TXT")).text);
            QCOMPARE(m.buttons, ui::Buttons::YesNo);
            QCOMPARE(m.defaultButton, 2);
        }
        QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")),
                 replaced ? QByteArray("\r\nS1 \xED\xE0 1\r\nS2 \xED\xE0 1") : before);
    }

    void unkeptCharactersTold()
    {
        testing::TempCwd cwd;
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        TasksWindow w(s);
        w.openFromLesson();

        // Signs with a notation of the lesson's own are written in it, and nothing is told.
        field(&w, 0)->insertPlainText(QStringLiteral("x² ≤ 5 × 3 ≠ 7"));
        action(&w, "mnu_ZapReshen(2)")->trigger();
        QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")), QByteArray("x^2 <= 5 * 3 <> 7"));
        QCOMPARE(prompt.seen().size(), 0);

        // Signs written as words stay words of their own, and are named.
        field(&w, 0)->insertPlainText(QStringLiteral(", Δ = √π"));
        prompt.answer(Answer::Ok);
        action(&w, "mnu_ZapReshen(2)")->trigger();
        QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")),
                 QByteArray("x^2 <= 5 * 3 <> 7, Delta = sqrt pi"));
        QCOMPARE(prompt.seen().size(), 1);
        QCOMPARE(prompt.seen().at(0).text,
                 QStringLiteral("Файлът KAVRI4_01.TXT е записан.\r\nЗнаци, записани с думи: "
                                "Δ (Delta), √ (sqrt), π (pi)."));

        // The rest is saved as "?" and then listed once each, in one message with OK.
        prompt.clear();
        field(&w, 0)->insertPlainText(QStringLiteral(" ∑∫∑ 中"));
        prompt.answer(Answer::Ok);
        action(&w, "mnu_ZapReshen(2)")->trigger();
        QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")),
                 QByteArray("x^2 <= 5 * 3 <> 7, Delta = sqrt pi ??? ?"));
        QCOMPARE(prompt.seen().size(), 1);
        const ui::Message &m = prompt.seen().at(0);
        QCOMPARE(m.title, QStringLiteral("Електронен урок"));
        QCOMPARE(m.buttons, ui::Buttons::Ok);
        QCOMPARE(m.text, QStringLiteral("Файлът KAVRI4_01.TXT е записан, но тези знаци не могат да "
                                        "се запазят в него:\r\n∑ ∫ 中\r\nНа тяхно място е "
                                        "записан знакът „?“.\r\nЗнаци, записани с думи: "
                                        "Δ (Delta), √ (sqrt), π (pi)."));
    }

    void failedSaveKeepsEarlierFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only directory") << "chmod";
        QTest::newRow("file size limit") << "fsize";
    }
    void failedSaveKeepsEarlierFile()
    {
        QFETCH(QString, how);
        if (how == QLatin1String("chmod") && geteuid() == 0)
            QSKIP("running as root, where directory permissions do not stop writes; the "
                  "file size limit row makes the write fail instead");
        testing::TempCwd cwd;
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        TasksWindow w(s);
        w.openFromLesson();
        typeAnswer(w, QStringLiteral("first"));
        action(&w, "mnu_ZapReshen(2)")->trigger();
        QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")), QByteArray("first"));

        typeAnswer(w, QStringLiteral("a much longer second answer"));
        rlimit oldLimit{};
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        if (how == QLatin1String("chmod")) {
            QFile::setPermissions(cwd.path(), QFile::ReadOwner | QFile::ExeOwner);
        } else {
            rlimit small = oldLimit;
            small.rlim_cur = 8;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        prompt.answer(Answer::Ok);
        action(&w, "mnu_ZapReshen(2)")->trigger();
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        QFile::setPermissions(cwd.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(prompt.seen().size(), 1);
        const ui::Message &m = prompt.seen().at(0);
        QCOMPARE(m.title, QStringLiteral("Електронен урок"));
        QCOMPARE(m.buttons, ui::Buttons::Ok);
        QVERIFY(m.text.startsWith(QStringLiteral("Записът на файла KAVRI4_01.TXT не бе успешен.")));
        QVERIFY(
            m.text.contains(how == QLatin1String("chmod")
                                ? QStringLiteral("\r\nПричина: няма право на запис в тази папка "
                                                 "или в този файл.\r\n")
                                : QStringLiteral("\r\nПричина: файлът е по-голям, отколкото е "
                                                 "позволено.\r\n")));
        QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")), QByteArray("first"));
        QCOMPARE(QDir(cwd.path()).entryList(QDir::Files), QStringList{"KAVRI4_01.TXT"});
        QCOMPARE(field(&w, 0)->toPlainText(), QStringLiteral("a much longer second answer"));

        // Still usable: the next save goes through.
        action(&w, "mnu_ZapReshen(2)")->trigger();
        QCOMPARE(fileBytes(cwd.file("KAVRI4_01.TXT")), QByteArray("a much longer second answer"));
    }

    // With no task kept (--keep 0) nothing would keep an answer: the field takes no text until
    // a task is chosen.
    void noTaskNoAnswer()
    {
        auto s = tasksLesson();
        s.uslowieL[0] = QStringList{QStringLiteral("0")};
        TasksWindow w(s);
        w.applyConfiguredOffer(QStringList(), QStringLiteral("Допълнително"));
        w.openFromLesson();
        QCOMPARE(list(&w, 1)->count(), 0);
        QVERIFY(field(&w, 0)->isReadOnly());
        QTest::keyClicks(field(&w, 0), "abc");
        QCOMPARE(field(&w, 0)->toPlainText(), QString());
    }

    void levelTypeDialog_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("agree");
        QTest::newRow("level view, Yes") << "Wremena(3)" << true;
        QTest::newRow("type view, Yes") << "Wremena(5)" << true;
        QTest::newRow("level view, No") << "Wremena(3)" << false;
    }
    void levelTypeDialog()
    {
        QFETCH(QString, view);
        QFETCH(bool, agree);
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        TasksWindow w(s);
        auto *dialog = w.findChild<QWidget *>("Zorvik_Glos");
        QVERIFY(dialog && !dialog->isVisible());
        w.openFromLesson();
        action(&w, "mnu_Tip_Wid")->trigger();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Тип и сложност на задачи"));
        auto *levels = w.findChild<QListWidget *>("Wremena(3)");
        auto *types = w.findChild<QListWidget *>("Wremena(5)");
        QCOMPARE(levels->count(), 12);
        QCOMPARE(types->count(), 12);
        auto row = [](QListWidget *l, const QString &text) {
            const auto found = l->findItems(text, Qt::MatchExactly);
            return found.isEmpty() ? -1 : l->row(found.first());
        };
        QVERIFY(row(levels, "Сложност 1 за задача 10") < row(levels, "Сложност 1 за задача 2"));
        QCOMPARE(row(levels, "Сложност 2 за задача 3"), 11);
        QCOMPARE(levels->currentRow(), -1);
        QCOMPARE(types->currentRow(), -1);

        auto *chosen = w.findChild<QListWidget *>(view);
        auto *other = chosen == levels ? types : levels;
        prompt.answer(agree ? Answer::Yes : Answer::No);
        const QString entry = chosen == levels ? QStringLiteral("Сложност 1 за задача 5")
                                               : QStringLiteral("физика за задача 5");
        chosen->setCurrentRow(row(chosen, entry));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(other->currentRow(), -1);
        QCOMPARE(prompt.seen().size(), 1);
        QCOMPARE(list(&w, 1)->currentRow(), agree ? 4 : 0);
    }

    // Back to the lesson, by the menu or the close box, closes the level/type dialog; a choice
    // reaching it while the tasks window is hidden changes nothing and asks nothing.
    void levelTypeDialogClosesWithTheWindow_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Връщане към урока") << false;
        QTest::newRow("close box") << true;
    }
    void levelTypeDialogClosesWithTheWindow()
    {
        QFETCH(bool, closeBox);
        ScriptedPrompt prompt; // any question here fails the test
        auto s = tasksLesson();
        TasksWindow w(s);
        w.openFromLesson();
        auto *dialog = w.findChild<QWidget *>("Zorvik_Glos");
        action(&w, "mnu_Tip_Wid")->trigger();
        QVERIFY(dialog->isVisible());
        if (closeBox)
            w.close();
        else
            action(&w, "mnu_IzhodN")->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(!dialog->isVisible());

        auto *levels = w.findChild<QListWidget *>("Wremena(3)");
        const auto entry = levels->findItems("Сложност 1 за задача 5", Qt::MatchExactly);
        QCOMPARE(entry.size(), 1);
        levels->setCurrentItem(entry.first());
        QCOMPARE(list(&w, 1)->currentRow(), 0);
        QCOMPARE(field(&w, 2)->toPlainText(), QStringLiteral("\nL1 на 1\nL2 на 1"));
        QVERIFY(prompt.seen().isEmpty());

        w.openFromLesson();
        QVERIFY(!dialog->isVisible());
    }

    void moreTasks()
    {
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        TasksWindow w(s);
        w.enableMoreMenu();
        w.openFromLesson();
        typeAnswer(w, QStringLiteral("пазя"));
        ticks(w, 10);
        action(&w, "mnu_All_zadachi")->trigger();
        QVERIFY(prompt.seen().isEmpty());
        QCOMPARE(list(&w, 1)->count(), 13);
        QCOMPARE(list(&w, 1)->currentRow(), 0);
        QCOMPARE(field(&w, 0)->toPlainText(), QStringLiteral("пазя"));
        QVERIFY(!action(&w, "mnu_All_zadachi")->isEnabled());
        QCOMPARE(ui::caption(action(&w, "mnu_All_zadachi")), QStringLiteral("+0 задачи"));
        ticks(w, 1);
        QCOMPARE(clock(&w)->text(), QStringLiteral("18"));

        action(&w, "mnu_Tip_Wid")->trigger();
        QCOMPARE(w.findChild<QListWidget *>("Wremena(3)")->count(), 13);
        w.findChild<QWidget *>("Zorvik_Glos")->hide();

        // Task 13 has no text lines: it shows with an empty statement and runs out normally.
        prompt.answer(Answer::Yes);
        list(&w, 1)->setCurrentRow(12);
        QCOMPARE(field(&w, 2)->toPlainText(), QString());
        ticks(w, 201);
        QVERIFY(field(&w, 0)->isReadOnly());
    }

    void focus()
    {
        auto s = tasksLesson();
        TasksWindow w(s);
        w.openFromLesson();
        typeAnswer(w, QStringLiteral("ред 1\nред 2"));
        QSignalSpy spy(&w, &TasksWindow::focusRequested);
        action(&w, "mnu_Pylen_Ekran")->trigger(); // the statement field, focused at creation
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("\r\nL1 на 1\r\nL2 на 1"));
        QCOMPARE(spy.last().at(1).toBool(), true);

        struct
        {
            int field;
            QString text;
            bool readOnly;
        } cases[] = {{0, QStringLiteral("ред 1\r\nред 2"), false}, {4, QString(), true}};
        for (const auto &c : cases) {
            QFocusEvent in(QEvent::FocusIn);
            QCoreApplication::sendEvent(field(&w, c.field), &in);
            for (int j = 0; j < 5; ++j)
                QCOMPARE(ui::backgroundValue(field(&w, j)),
                         j == c.field ? ui::rgbValue(125, 110, 105) : 32768);
            action(&w, "mnu_Pylen_Ekran")->trigger();
            QCOMPARE(spy.last().at(0).toString(), c.text);
            QCOMPARE(spy.last().at(1).toBool(), c.readOnly);
        }
    }

    void thumbnailClick()
    {
        testing::TempCwd cwd;
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        auto picture = [&](const QString &name, int width, int height) {
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::blue);
            image.save(cwd.file(name));
            return std::make_shared<const content::PictureData>(cwd.file(name));
        };
        // Picture files hold twice their design resolution: 400 x 30 design pixels here.
        s.grafikaG[1] = picture("small.png", 40, 40);
        s.grafikaG[2] = picture("wide.png", 800, 60);
        s.spiGr[1][1] = QStringLiteral("1");
        s.spiGr[1][2] = QStringLiteral("2");
        TasksWindow w(s);
        w.openFromLesson();
        auto *thumb = w.findChild<QLabel *>("Picture_Un(0)");
        QSignalSpy spy(&w, &TasksWindow::pictureRequested);

        QTest::mouseClick(thumb, Qt::LeftButton); // smaller both ways: already shown whole
        QCOMPARE(spy.count(), 0);

        prompt.answer(Answer::Yes);
        list(&w, 1)->setCurrentRow(1);
        QTest::mouseClick(thumb, Qt::LeftButton); // wider than the thumbnail
        QCOMPARE(spy.count(), 1);
        QVERIFY(content::samePicture(spy.at(0).at(0).value<content::Picture>(), s.grafikaG[2]));
        QCOMPARE(spy.at(0).at(1).toSizeF(), QSizeF(404 * 15 + 100, 34 * 15 + 150));

        prompt.answer(Answer::Yes);
        list(&w, 1)->setCurrentRow(3); // no picture
        QTest::mouseClick(thumb, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    // The thumbnail says under its picture that a click or Enter shows it full size, as the
    // lesson window's does: the caption is shown whole under the room the picture is drawn in,
    // a click on it is a click on the picture, and a screen reader hears the key in the
    // thumbnail's description. With no picture there is no caption.
    void thumbnailSaysItEnlarges()
    {
        testing::TempCwd cwd;
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(cwd.file("big.png"));
        s.grafikaG[1] = std::make_shared<const content::PictureData>(cwd.file("big.png"));
        s.spiGr[1][1] = QStringLiteral("1");
        TasksWindow w(s);
        w.openFromLesson(); // task 1, with its picture
        auto *thumb = w.findChild<ui::PictureLabel *>(QStringLiteral("Picture_Un(0)"));
        QVERIFY(thumb && thumb->shownPicture());
        auto *caption = thumb->findChild<QLabel *>(QStringLiteral("Picture_caption"));
        QVERIFY(caption && caption->isVisible());
        QCOMPARE(caption->text(), QStringLiteral("Щракване или Enter: в пълен размер"));
        QVERIFY(caption->heightForWidth(caption->width()) <= caption->height());
        QCOMPARE(caption->geometry().bottom(), thumb->rect().bottom());
        QCOMPARE(caption->width(), thumb->width());
        QVERIFY(thumb->contentsRect().bottom() < caption->y());
        QVERIFY(thumb->contentsRect().height() >= thumb->height() / 2);
        QVERIFY(thumb->accessibleDescription().contains(QStringLiteral("Enter показва")));

        QSignalSpy spy(&w, &TasksWindow::pictureRequested);
        QTest::mouseClick(thumb, Qt::LeftButton, {}, caption->geometry().center());
        QCOMPARE(spy.count(), 1);
        QVERIFY(content::samePicture(spy.at(0).at(0).value<content::Picture>(), s.grafikaG[1]));

        prompt.answer(Answer::Yes);
        list(&w, 1)->setCurrentRow(3); // no picture
        QVERIFY(!caption->isVisible());
        QCOMPARE(thumb->contentsRect(), thumb->rect());
    }

    void picturesDecodedAhead()
    {
        testing::TempCwd cwd;
        ScriptedPrompt prompt;
        auto s = tasksLesson();
        for (int n = 1; n <= 4; ++n) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(n * 60, 255, 255));
            const QString name = QStringLiteral("G%1.png").arg(n);
            image.save(cwd.file(name));
            s.grafikaG[n] = std::make_shared<const content::PictureData>(cwd.file(name));
        }
        s.spiGr[1][1] = QStringLiteral("1"); // task 1's statement
        s.spiGr[1][2] = QStringLiteral("2"); // task 2's statement
        s.spiGr[2][1] = QStringLiteral("3"); // task 1's solution
        s.spiGr[2][2] = QStringLiteral("4"); // task 2's solution
        TasksWindow w(s);
        w.openFromLesson(); // task 1 on screen

        // Shown: task 1's picture (in the thumbnail, no longer waiting); decoded ahead: its
        // solution's and the next task's.
        QCOMPARE(list(&w, 1)->currentRow(), 0);
        QVERIFY(!w.findChild<QLabel *>(QStringLiteral("Picture_Un(0)"))->pixmap().isNull());
        for (int n : {2, 3})
            QVERIFY2(s.grafikaG[n]->isPrepared(), qPrintable(QString::number(n)));
        QVERIFY(!s.grafikaG[1]->isPrepared() && !s.grafikaG[4]->isPrepared());
        // Decoded at the size the thumbnail draws it, it is the picture a plain decoding gives.
        const QSize size = w.findChild<ui::PictureLabel *>(QStringLiteral("Picture_Un(0)"))
                               ->pixelsFor(*s.grafikaG[3]);
        QCOMPARE(s.grafikaG[3]->take(size), ui::PictureSource::decode(cwd.file("G3.png"), size));
    }
};

QTEST_MAIN(TestTasksWindow)
#include "test_tasks_window.moc"
