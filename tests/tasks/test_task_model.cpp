// The task countdown's rules without widgets: when the guidance, the warnings, the time up
// and the solution come, what the stores keep, and what choosing a task again does.
#include "tasks/taskmodel.h"

#include "fixture.h"

#include <QTest>

using namespace zorvik;
using namespace zorvik::tasks;
using testing::setSwitch;
using testing::tasksLesson;

namespace {

// The tick (1 = the first tick after the task was shown) at which each event first came;
// -1 for an event that never came. Ticks until the model has nothing left to do.
struct Timeline
{
    QMap<TaskEvent, int> first;
    int ticks = 0;
    int at(TaskEvent e) const { return first.value(e, -1); }
};

Timeline runOut(TaskModel &model, int limit = 100000)
{
    Timeline t;
    while (!model.solutionDone() && t.ticks < limit) {
        ++t.ticks;
        for (TaskEvent e : model.tick())
            if (!t.first.contains(e)) t.first.insert(e, t.ticks);
    }
    return t;
}

} // namespace

class TestTaskModel : public QObject
{
    Q_OBJECT
  private slots:
    void countdown_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("switch5");
        QTest::addColumn<bool>("switch6");
        QTest::addColumn<int>("guidance");
        QTest::addColumn<int>("oneMinute");
        QTest::addColumn<int>("tenSeconds");
        QTest::addColumn<int>("timeUp");
        QTest::addColumn<bool>("solution"); // false: the no-access message
        // Level 1, delay 5 of 20 s: the guidance when fewer than 16 s are left.
        QTest::newRow("level 1") << 1 << "1"
                                 << "5"
                                 << "20" << true << false //
                                 << 41 << -1 << 100 << 201 << true;
        QTest::newRow("switch 5 off") << 1 << "1"
                                      << "5"
                                      << "20" << false << false //
                                      << -1 << -1 << 100 << 201 << true;
        // Level 2, delay 8 of 24: 240 s, the guidance at 79.1 s used, the minute at 180 s.
        QTest::newRow("level 2") << 1 << "2"
                                 << "8"
                                 << "24" << true << true //
                                 << 791 << 1800 << 2300 << 2401 << true;
        QTest::newRow("level 3") << 1 << "3"
                                 << "1"
                                 << "2" << true << true //
                                 << 9991 << 19400 << 19900 << 20001 << true;
        QTest::newRow("no delay") << 1 << "1"
                                  << "0"
                                  << "20" << true << true //
                                  << 1 << -1 << 100 << 201 << true;
        QTest::newRow("delay longer than the limit") << 1 << "1"
                                                     << "30"
                                                     << "20" << true << true //
                                                     << -1 << -1 << 100 << 201 << true;
        QTest::newRow("task 2, switch 6 off") << 2 << "1"
                                              << "5"
                                              << "20" << false << false //
                                              << -1 << -1 << 100 << 201 << false;
        QTest::newRow("task 2, switch 6 on") << 2 << "1"
                                             << "5"
                                             << "20" << false << true //
                                             << -1 << -1 << 100 << 201 << true;
        QTest::newRow("run out before") << 1 << "1"
                                        << "0"
                                        << "0" << true << true //
                                        << -1 << -1 << -1 << 1 << true;
        QTest::newRow("fraction of a second") << 1 << "1"
                                              << "5"
                                              << "0.3" << false << true //
                                              << -1 << -1 << -1 << 4 << true;
    }
    void countdown()
    {
        QFETCH(int, task);
        QFETCH(QString, level);
        QFETCH(QString, delay);
        QFETCH(QString, limit);
        QFETCH(bool, switch5);
        QFETCH(bool, switch6);
        auto s = tasksLesson();
        s.wremena[4][task] = level;
        s.wremena[0][task] = delay;
        s.wremena[1][task] = limit;
        setSwitch(s, 5, switch5);
        setSwitch(s, 6, switch6);
        TaskModel model(s);
        model.chooseTask(task);
        model.showTask(task, QString());
        const Timeline t = runOut(model);

        QTEST(t.at(TaskEvent::GuidanceShown), "guidance");
        QTEST(t.at(TaskEvent::OneMinuteLeft), "oneMinute");
        QTEST(t.at(TaskEvent::TenSecondsLeft), "tenSeconds");
        QTEST(t.at(TaskEvent::TimeUp), "timeUp");
        QFETCH(int, timeUp);
        QFETCH(bool, solution);
        QCOMPARE(t.ticks, timeUp); // the solution comes on the tick the time runs out
        QCOMPARE(t.at(solution ? TaskEvent::SolutionShown : TaskEvent::NoAccessShown), timeUp);
        QCOMPARE(model.solution(),
                 solution ? QStringLiteral("\r\nS1 на %1\r\nS2 на %1").arg(task)
                          : QStringLiteral("Нямате достъп за раглеждане на решението!"));
        QFETCH(int, guidance);
        QCOMPARE(model.guidance().isEmpty(), guidance < 0);
        if (guidance > 0)
            QVERIFY(model.guidance().endsWith(QStringLiteral("упътване %1").arg(task)));

        // The time ran out: the answer takes no text, the stored limit and delay are "0", and
        // the tick has nothing left to do (the clock keeps its last text).
        QVERIFY(model.answerLocked());
        QCOMPARE(s.wremena[1][task], QStringLiteral("0"));
        QCOMPARE(s.wremena[0][task], QStringLiteral("0"));
        const QString clock = model.clockText();
        QVERIFY(model.tick().isEmpty());
        QCOMPARE(model.clockText(), clock);
    }

    void clockAndGuidanceStore()
    {
        auto s = tasksLesson();
        setSwitch(s, 5, true);
        TaskModel model(s);
        model.showTask(1, QString());
        QCOMPARE(model.remainingTenths(), 200);
        QCOMPARE(model.tick(), TaskEvents{TaskEvent::ClockChanged});
        QCOMPARE(model.clockText(), QStringLiteral("19"));
        for (int i = 0; i < 9; ++i)
            QVERIFY(model.tick().isEmpty()); // 19.8 .. 19.0 keep "19"
        QCOMPARE(model.tick(), TaskEvents{TaskEvent::ClockChanged});
        QCOMPARE(model.clockText(), QStringLiteral("18"));
        while (model.remainingTenths() > 160)
            model.tick();
        QCOMPARE(s.wremena[0][1], QStringLiteral("5"));
        QCOMPARE(model.tick(), (TaskEvents{TaskEvent::ClockChanged, TaskEvent::GuidanceShown}));
        // The guidance came: its stored delay is "0", so it returns at once when shown again.
        QCOMPARE(s.wremena[0][1], QStringLiteral("0"));
        QCOMPARE(
            model.guidance(),
            QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\nупътване 1"));
    }

    void showingTasks()
    {
        auto s = tasksLesson();
        s.listUn3[2] = QStringLiteral("старо за 2");
        TaskModel model(s);
        QCOMPARE(model.currentTask(), 1);
        QCOMPARE(model.shownTask(), 0);
        QVERIFY(model.tick().isEmpty()); // nothing on screen yet
        QCOMPARE(model.showTask(1, QString()),
                 (TaskEvents{TaskEvent::CountdownStarted, TaskEvent::TaskShown}));
        QCOMPARE(s.countdownTask(), 1);
        QCOMPARE(model.statement(), QStringLiteral("\r\nL1 на 1\r\nL2 на 1"));
        for (int i = 0; i < 15; ++i)
            model.tick();

        // The same task again: its countdown goes on.
        QCOMPARE(model.showTask(1, QStringLiteral("мой")), TaskEvents{TaskEvent::TaskShown});
        QCOMPARE(model.remainingTenths(), 185);

        // Another task: the answer typed for the one left is stored, the countdown restarts
        // with an empty clock.
        const TaskEvents events = model.showTask(2, QStringLiteral("мой отговор"));
        QCOMPARE(events, (TaskEvents{TaskEvent::CountdownStarted, TaskEvent::ClockChanged,
                                     TaskEvent::TaskShown}));
        QCOMPARE(model.clockText(), QString());
        QCOMPARE(s.listUn3[1], QStringLiteral("мой отговор"));
        QCOMPARE(model.currentTask(), 2);
        QCOMPARE(s.countdownTask(), 2);
        QCOMPARE(model.remainingTenths(), 200);
        model.storeAnswer(QStringLiteral("ново за 2"));
        QCOMPARE(s.listUn3[2], QStringLiteral("ново за 2"));
    }

    // Task 1 ran out, task 2 was chosen, then task 1 again: its countdown restarts at 0 and
    // the next tick ends its time again; chosen again while it is the countdown task, the
    // locked answer brings back its guidance and solution under the switches.
    void runOutTaskChosenAgain_data()
    {
        QTest::addColumn<bool>("switch5");
        QTest::addColumn<bool>("switch6");
        QTest::newRow("switches 5, 6 off") << false << false;
        QTest::newRow("switches 5, 6 on") << true << true;
    }
    void runOutTaskChosenAgain()
    {
        QFETCH(bool, switch5);
        QFETCH(bool, switch6);
        auto s = tasksLesson();
        setSwitch(s, 5, switch5);
        setSwitch(s, 6, switch6);
        TaskModel model(s);
        model.showTask(1, QString());
        runOut(model);
        QVERIFY(model.answerLocked());

        QCOMPARE(model.chooseTask(2), TaskEvents{TaskEvent::AnswerUnlocked});
        model.showTask(2, QString());
        QVERIFY(!model.answerLocked());
        QVERIFY(model.chooseTask(1).isEmpty()); // the answer keeps the state task 2 left
        model.showTask(1, QString());
        QCOMPARE(model.remainingTenths(), 0);
        QCOMPARE(model.tick(), (TaskEvents{TaskEvent::TimeUp, TaskEvent::SolutionShown}));

        // Task 2 runs out; shown again as the countdown task, its answer still locked.
        model.chooseTask(2);
        model.showTask(2, QString());
        runOut(model);
        QVERIFY(model.chooseTask(2).isEmpty());
        model.showTask(2, QString());
        QVERIFY(model.solution().isEmpty());
        TaskEvents expected{TaskEvent::ClockChanged};
        if (switch5) expected << TaskEvent::GuidanceShown;
        expected << (switch6 ? TaskEvent::SolutionShown : TaskEvent::NoAccessShown);
        QCOMPARE(model.tick(), expected);
        QCOMPARE(model.clockText(), QString());
        QVERIFY(model.tick().isEmpty());
    }

    // A task without solution lines shows an empty solution once; the tick is then done.
    void emptySolution()
    {
        auto s = tasksLesson();
        s.wremena[1][13] = QStringLiteral("1");
        setSwitch(s, 6, true);
        TaskModel model(s);
        model.showTask(13, QString());
        const Timeline t = runOut(model);
        QCOMPARE(t.at(TaskEvent::SolutionShown), 11);
        QVERIFY(model.solution().isEmpty());
        QVERIFY(model.statement().isEmpty());
        QVERIFY(model.tick().isEmpty());
    }

    void asksDifficulty_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("switch25");
        QTest::addColumn<bool>("asks");
        QTest::newRow("level 2, switch 25 on") << "2" << true << true;
        QTest::newRow("level 1.5, switch 25 on") << "1.5" << true << true;
        QTest::newRow("level 1, switch 25 on") << "1" << true << false;
        QTest::newRow("level 2, switch 25 off") << "2" << false << false;
    }
    void asksDifficulty()
    {
        QFETCH(QString, level);
        QFETCH(bool, switch25);
        auto s = tasksLesson();
        s.wremena[4][4] = level;
        setSwitch(s, 25, switch25);
        QTEST(TaskModel(s).asksDifficulty(4), "asks");
    }
};

QTEST_APPLESS_MAIN(TestTaskModel)
#include "test_task_model.moc"
