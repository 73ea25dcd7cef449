// The lesson window's arithmetic and formats: plan order and matching, the two tapes, the
// proportional layout and the exit report.

#include "core/cp1251.h"
#include "lesson/exitreport.h"
#include "lesson/layout.h"
#include "lesson/plan.h"
#include "lesson/tapes.h"
#include "tempcwd.h"

#include <QFile>
#include <QTest>

using namespace zorvik::lesson;

class TestLessonLogic : public QObject
{
    Q_OBJECT
  private slots:
    // Index 0 is the topic and gives no row; each other entry is a code, a space and its text.
    // Rows sort by code (001, 002, 003, 010) and lose the code and its space but keep trailing
    // spaces, and the bare "003" with no text is left out.
    void planRowsInCodeOrder()
    {
        const QStringList store = {"Тема", "002 2. Второ",   "001 1. Първо      ",
                                   "003",  "010 4а) Десето", "003 3. Трето"};
        const QStringList rows = planRows(store);
        QCOMPARE(rows, QStringList({"1. Първо      ", "2. Второ", "3. Трето", "4а) Десето"}));
    }

    void planRowsIgnoreLetterCase()
    {
        // Codes equal, texts differ only in case at the start: the order is not by code point.
        const QStringList rows = planRows({"Т", "005 b-ред", "005 A-ред", "005 a-ред2"});
        QCOMPARE(rows, QStringList({"A-ред", "a-ред2", "b-ред"}));
    }

    void matchingLastWins()
    {
        const QStringList store = {"Тема", "001 Край", "002 Начало и Край", "003 Край"};
        // matchPlanEntry returns the store index of the matching entry, the last one when several
        // match, and -1 when none matches; the topic at index 0 is matched as well.
        QCOMPARE(matchPlanEntry(store, "Край"), 3);
        QCOMPARE(matchPlanEntry(store, "Начало и Край"), 2);
        QCOMPARE(matchPlanEntry(store, "край"), -1); // exact, case-sensitive
        QCOMPARE(matchPlanEntry(store, "Тема"), 0);
    }

    void readingTape_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<float>("step");
        QTest::addColumn<float>("leftAfterAll");
        // The tape is 5000 twips at the design size, and each second takes 5000/seconds,
        // truncated: 12 s gives 416, and 12 × 416 = 4992 leaves 8; 7 s gives 714 and leaves 2.
        QTest::newRow("10 s") << 10 << 500.0f << 0.0f;
        QTest::newRow("12 s leaves 8 twips") << 12 << 416.0f << 8.0f;
        QTest::newRow("7 s") << 7 << 714.0f << 2.0f;
        QTest::newRow("1 s") << 1 << 5000.0f << 0.0f;
    }
    void readingTape()
    {
        QFETCH(int, seconds);
        QFETCH(float, step);
        QFETCH(float, leftAfterAll);
        LayoutRatio ratio;
        ratio.capture(kDesignWidth, kDesignHeight);
        TapeGeometry tape;
        restartReadingTape(tape, ratio, kRowReadingTape, kDesignHeight, seconds);
        QCOMPARE(tape.timeStep, step);
        // Start values at the design size: the time part is 5000 high, and the used part is 15
        // high with its top at 5500, so its bottom sits at 5515.
        QCOMPARE(qRound(tape.timeHeight), 5000);
        QCOMPARE(qRound(tape.usedTop), 5500);
        QCOMPARE(qRound(tape.usedHeight), 15);
        // One step moves height from the time part to the used part and raises the used part's top
        // by the same amount.
        stepReadingTape(tape);
        QCOMPARE(qRound(tape.timeHeight), 5000 - int(step));
        QCOMPARE(qRound(tape.usedHeight), 15 + int(step));
        QCOMPARE(qRound(tape.usedTop), 5500 - int(step));
        // One step is already taken, so the loop adds seconds − 1 more.
        for (int s = 1; s < seconds; ++s)
            stepReadingTape(tape);
        QCOMPARE(qRound(tape.timeHeight), int(leftAfterAll));
        // The lower part keeps its bottom edge.
        QCOMPARE(qRound(tape.usedTop + tape.usedHeight), 5515);
    }

    void readingTapeWithoutTime()
    {
        LayoutRatio ratio;
        ratio.capture(kDesignWidth, kDesignHeight);
        TapeGeometry tape;
        restartReadingTape(tape, ratio, kRowReadingTape, kDesignHeight, 0);
        QCOMPARE(tape.timeStep, 5000.0f); // one step empties the tape, no division by zero
    }

    void planTape_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<float>("step");
        QTest::addColumn<int>("redLeft");
        QTest::addColumn<bool>("redHidden");
        // The plan track is 11000 twips, and the step is 11000/entries, truncated: 21 entries give
        // 523, which leaves 11000 − 10983 = 17 for the red part. A red part reduced to 0 is
        // hidden.
        QTest::newRow("8 entries") << 8 << 1375.0f << 0 << true;
        QTest::newRow("21 entries") << 21 << 523.0f << 17 << false;
        QTest::newRow("1 entry") << 1 << 11000.0f << 0 << true;
    }
    void planTape()
    {
        QFETCH(int, entries);
        QFETCH(float, step);
        QFETCH(int, redLeft);
        QFETCH(bool, redHidden);
        LayoutRatio ratio;
        ratio.capture(kDesignWidth, kDesignHeight);
        TapeGeometry tape;
        startPlanTape(tape, ratio, kRowPlanTape, kDesignWidth, entries);
        QCOMPARE(tape.doneStep, step);
        bool hidden = false;
        for (int i = 0; i < entries; ++i)
            QVERIFY(stepPlanTape(tape, entries, hidden));
        QCOMPARE(qRound(tape.restWidth), redLeft);
        QCOMPARE(hidden, redHidden);
        // The green part starts 15 wide and the red part at 360; each step widens the green part
        // and moves the red part right by doneStep.
        QCOMPARE(qRound(tape.doneWidth), 15 + entries * int(step));
        QCOMPARE(qRound(tape.restLeft), 360 + entries * int(step));
        // The tape never moves past the plan.
        QVERIFY(!stepPlanTape(tape, entries, hidden));
        QCOMPARE(qRound(tape.doneWidth), 15 + entries * int(step));
    }

    void planTapeWithoutEntries()
    {
        LayoutRatio ratio;
        ratio.capture(kDesignWidth, kDesignHeight);
        TapeGeometry tape;
        startPlanTape(tape, ratio, kRowPlanTape, kDesignWidth, 0);
        // Zero entries give a zero step rather than a division by zero, and no step is taken.
        QCOMPARE(tape.doneStep, 0.0f);
        bool hidden = false;
        QVERIFY(!stepPlanTape(tape, 0, hidden));
    }

    void layoutScales_data()
    {
        QTest::addColumn<float>("fx");
        QTest::addColumn<float>("fy");
        QTest::newRow("design size") << 1.0f << 1.0f;
        QTest::newRow("doubled") << 2.0f << 2.0f;
        QTest::newRow("wider only") << 1.5f << 1.0f;
        QTest::newRow("smaller") << 0.5f << 0.75f;
    }
    void layoutScales()
    {
        QFETCH(float, fx);
        QFETCH(float, fy);
        LayoutRatio ratio;
        ratio.capture(kDesignWidth, kDesignHeight);
        // Each table row is scaled by width/design width on x and width, and by height/design
        // height on y and height, independently, within 0.01.
        for (int row = 0; row < kPlacedRows; ++row) {
            const PlacedControl &c = kPlacedControls[std::size_t(row)];
            const QRectF r = ratio.place(row, kDesignWidth * fx, kDesignHeight * fy);
            QVERIFY2(qAbs(r.x() - c.left * fx) < 0.01, c.name);
            QVERIFY2(qAbs(r.y() - c.top * fy) < 0.01, c.name);
            QVERIFY2(qAbs(r.width() - c.width * fx) < 0.01, c.name);
            QVERIFY2(qAbs(r.height() - c.height * fy) < 0.01, c.name);
        }
    }

    void layoutZeroSizeAndBack()
    {
        LayoutRatio ratio;
        ratio.capture(kDesignWidth, kDesignHeight);
        // A zero window size places every control as an empty rectangle at the origin.
        for (int row = 0; row < kPlacedRows; ++row)
            QCOMPARE(ratio.place(row, 0, 0), QRectF(0, 0, 0, 0));
        // Placement never accumulates: after any sizes the design size gives the table again.
        ratio.place(5, 1234, 987);
        // Row 1 at the design size lands at x 1845 with height 4305, as if the odd sizes before it
        // had never happened.
        const QRectF r = ratio.place(1, kDesignWidth, kDesignHeight);
        QCOMPARE(qRound(r.x()), 1845);
        QCOMPARE(qRound(r.height()), 4305);
    }

    void reportText()
    {
        // With ten empty answers, only the heading line is written.
        QStringList answers(10);
        QCOMPARE(zorvik::lesson::reportText(answers, 36),
                 QStringLiteral("Има въведен текст по следните задачи:\r\n"));
        answers[1] = "15";       // short answers are answers too
        answers[2] = " \r\n\t "; // blank: left out
        answers[3] = "123456";
        answers[7] = "ред 1\r\nред 2"; // keeps its own line breaks
        // An answer is listed only when it holds more than whitespace, under its task heading,
        // with CRLF line ends. The second argument caps the listed task numbers: with 2, tasks 3
        // and 7 drop out.
        QCOMPARE(zorvik::lesson::reportText(answers, 36),
                 QStringLiteral("Има въведен текст по следните задачи:\r\n"
                                "Задача  1\r\n15\r\n"
                                "Задача  3\r\n123456\r\n"
                                "Задача  7\r\nред 1\r\nред 2\r\n"));
        // Tasks past the catalogue are not listed.
        QCOMPARE(zorvik::lesson::reportText(answers, 2),
                 QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  1\r\n15\r\n"));
    }

    void reportBytes()
    {
        zorvik::testing::TempCwd cwd;
        // Signs in the lesson's notation, the rest as "?".
        QVERIFY(writeReport(cwd.file("OTCHET.TXT"), QStringLiteral("Задача  1\r\nx² ≤ α中\r\n")));
        QFile f(cwd.file("OTCHET.TXT"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file holds CP1251 bytes, so the expected text goes through toCp1251 as well.
        QCOMPARE(f.readAll(), zorvik::ui::toCp1251("Задача  1\r\nx^2 <= alpha?\r\n"));
        QString error;
        // A path whose folder does not exist makes writeReport return false and fill in the error
        // text.
        QVERIFY(!writeReport(cwd.file("no/such/dir/OTCHET.TXT"), "x", &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestLessonLogic)
#include "test_lesson_logic.moc"
