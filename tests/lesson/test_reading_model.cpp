// The plan's reading countdown without widgets: rows chosen, seconds counted, rows covered,
// and when the plan list and "Задачи/Речник" are usable under switches 10, 13, 16, 17, 18.
#include "lesson/readingmodel.h"

#include <QTest>

using namespace zorvik;
using namespace zorvik::lesson;
using E = ReadingEvent;

namespace {

// Three plan entries read for 3, 1 and (a stored 0, read as) 1 seconds.
content::LessonState planLesson(std::initializer_list<int> switchesOn)
{
    content::LessonState s;
    s.switchList.fill(QStringLiteral("0"), 41);
    for (int n : switchesOn)
        s.switchList[n] = QStringLiteral("1");
    s.planZorvik = {QStringLiteral("Тема"), QStringLiteral("001 Първа точка"),
                    QStringLiteral("002 Втора точка"), QStringLiteral("003 Трета точка")};
    s.wremena[2] = {QString(), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0")};
    return s;
}

// "1" or "0" for each value, as a row of a table.
QString bits(std::initializer_list<bool> values)
{
    QString out;
    for (bool v : values)
        out += v ? u'1' : u'0';
    return out;
}

} // namespace

class TestReadingModel : public QObject
{
    Q_OBJECT
  private slots:
    void start()
    {
        auto s = planLesson({10, 13});
        ReadingModel m(s);
        m.start();
        QCOMPARE(m.planCount(), 3);
        QCOMPARE(m.rowsLeft(), 3);
        QCOMPARE(m.chosenRow(), 0);
        QCOMPARE(m.planTime(1), 3);
        QCOMPARE(m.planTime(3), 1); // a reading time below 1 s is read as 1 s
        QCOMPARE(m.tapeSteps(), 10);
        QVERIFY(m.planListEnabled());
        QVERIFY(m.readingTapeShown());
        QVERIFY(!m.tasksAvailable());
        QVERIFY(m.countdownStep().isEmpty()); // nothing runs before a row is chosen

        // Without entries there is nothing to read first.
        s.planZorvik = {QStringLiteral("Тема")};
        m.start();
        QVERIFY(m.tasksAvailable());
    }

    // The row chosen counts down one second per step; at 0 it is covered and the plan tape
    // moves; the step after hides the tape and makes the plan list usable again.
    void rowCountdown()
    {
        auto s = planLesson({10, 13});
        ReadingModel m(s);
        m.start();
        QCOMPARE(m.choose(2),
                 (ReadingEvents{E::RowChosen, E::ReadingRestarted, E::PlanListChanged}));
        QCOMPARE(m.tapeSteps(), 1);
        QVERIFY(!m.planListEnabled());
        QCOMPARE(m.countdownStep(), (ReadingEvents{E::SecondRead, E::RowCovered}));
        QCOMPARE(m.planTime(2), 0);
        QCOMPARE(m.planSeen(2), 1);
        QCOMPARE(m.rowsLeft(), 2);
        QCOMPARE(m.countdownStep(), (ReadingEvents{E::ReadingTapeChanged, E::PlanListChanged}));
        QVERIFY(!m.readingTapeShown());
        QVERIFY(m.planListEnabled());
        QVERIFY(m.countdownStep().isEmpty());

        // A covered row chosen again shows its text; its time does not start over.
        QCOMPARE(m.choose(2), (ReadingEvents{E::RowChosen, E::PlanListChanged}));
        QCOMPARE(m.countdownStep(), ReadingEvents{E::PlanListChanged});
        QCOMPARE(m.rowsLeft(), 2);
    }

    // "Задачи/Речник" and the reading tape through a whole plan: row 1 for its 3 seconds, then
    // rows 2 and 3 for 1 second each.
    void tasksAvailability_data()
    {
        QTest::addColumn<bool>("switch13");
        QTest::addColumn<bool>("switch16");
        QTest::addColumn<QString>("tasks"); // at the start, then after each of the 5 steps
        QTest::addColumn<QString>("tape");
        QTest::newRow("13 off, 16 off") << false << false << "000001"
                                        << "000000";
        QTest::newRow("13 on, 16 off") << true << false << "000001"
                                       << "111111";
        QTest::newRow("13 off, 16 on") << false << true << "111111"
                                       << "000000";
        QTest::newRow("13 on, 16 on") << true << true << "100111"
                                      << "111111";
    }
    void tasksAvailability()
    {
        QFETCH(bool, switch13);
        QFETCH(bool, switch16);
        QList<int> on = {10, 17};
        if (switch13) on << 13;
        if (switch16) on << 16;
        auto s = planLesson({});
        for (int n : on)
            s.switchList[n] = QStringLiteral("1");
        ReadingModel m(s);
        m.start();
        QString tasks = bits({m.tasksAvailable()});
        QString tape = bits({m.readingTapeShown()});
        bool planCovered = false;
        for (int row : {1, 0, 0, 2, 3}) {
            if (row) m.choose(row);
            planCovered = m.countdownStep().contains(E::PlanCovered);
            tasks += bits({m.tasksAvailable()});
            tape += bits({m.readingTapeShown()});
        }
        QTEST(tasks, "tasks");
        QTEST(tape, "tape");
        QVERIFY(planCovered);
        QCOMPARE(m.rowsLeft(), 0);
    }

    // Switch 18 decides whether a row left before its end resumes or starts over; switch 17
    // whether the plan list stays usable meanwhile.
    void choosingAgain_data()
    {
        QTest::addColumn<bool>("switch17");
        QTest::addColumn<bool>("switch18");
        QTest::addColumn<int>("timeOnReturn");
        QTest::addColumn<bool>("listUsable");
        QTest::newRow("18 off: starts over") << true << false << 3 << true;
        QTest::newRow("18 on: resumes") << true << true << 2 << true;
        QTest::newRow("17 off: list locked") << false << true << 2 << false;
    }
    void choosingAgain()
    {
        QFETCH(bool, switch17);
        QFETCH(bool, switch18);
        QList<int> on = {10};
        if (switch17) on << 17;
        if (switch18) on << 18;
        auto s = planLesson({});
        for (int n : on)
            s.switchList[n] = QStringLiteral("1");
        ReadingModel m(s);
        m.start();
        m.choose(1);
        m.countdownStep();
        m.choose(2); // the countdown follows the chosen row
        m.countdownStep();
        QCOMPARE(m.planTime(1), 2);
        QCOMPARE(m.planSeen(2), 1);
        m.choose(1);
        QTEST(m.planTime(1), "timeOnReturn");
        QTEST(m.tapeSteps(), "timeOnReturn");
        QTEST(m.planListEnabled(), "listUsable");
    }

    void planSwitchedOff()
    {
        auto s = planLesson({13});
        ReadingModel m(s);
        m.start();
        QVERIFY(!m.planListEnabled());
        QVERIFY(m.choose(1).isEmpty());
        QCOMPARE(m.chosenRow(), 0);
    }

    // Every tenth firing of the timer is one step; the phase carries over pauses.
    void timer()
    {
        auto s = planLesson({10});
        ReadingModel m(s);
        m.start();
        m.choose(1);
        for (int i = 1; i <= 9; ++i)
            QVERIFY(m.tick().isEmpty());
        QCOMPARE(m.tick(), ReadingEvents{E::SecondRead});
        QCOMPARE(m.tickCount(), 10);
        QCOMPARE(m.planTime(1), 2);
    }
};

QTEST_APPLESS_MAIN(TestReadingModel)
#include "test_reading_model.moc"
