/*
 * Checks the tasks rules one by one without any window: line scrambling and its reversal, how task
 * texts are cut from the lesson lists, the countdown's time arithmetic and guidance moment, save
 * names and file bytes, spoken time words, list entries and their order, and the yes/no questions.
 * Each slot builds only the LessonState items its rule reads, so the slots share no state. The
 * questions slot answers through ScriptedPrompt.
 */
#include "tasks/decrypt.h"
#include "tasks/messages.h"
#include "tasks/spoken.h"
#include "tasks/taskrules.h"

#include "core/cp1251.h"
#include "scriptedprompt.h"
#include "ui/widgets.h"

#include <QTest>
#include <algorithm>

using namespace zorvik;
using namespace zorvik::tasks;

// Each name_data slot fills a table, and QTest runs the matching slot once per row.
class TestTasksRules : public QObject
{
    Q_OBJECT
  private slots:
    // Lines that decryption must return unchanged when scrambling is off, including a line that is
    // only the marker.
    void decryptPlainLessonKeepsLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << QString();
        QTest::newRow("marker alone") << "~";
        QTest::newRow("cyrillic") << "Намерете корените на уравнението.";
    }
    void decryptPlainLessonKeepsLines()
    {
        QFETCH(QString, line);
        QCOMPARE(Fn_Decrypt(line, false), line);
        content::LessonState state;
        state.switchList = {QString(), QStringLiteral("1")}; // switch 31 missing: off
        // The LessonState overload takes scrambling from switch 31. A list too short to hold it
        // counts as off, so the line comes back as given.
        QCOMPARE(Fn_Decrypt(line, state), line);
    }

    void decryptScrambledEdges()
    {
        // With scrambling on, the first character is a marker and is dropped, so both a lone "~"
        // and an empty line give an empty result.
        QCOMPARE(Fn_Decrypt(QStringLiteral("~"), true), QString());
        QCOMPARE(Fn_Decrypt(QString(), true), QString());
        // The stored characters for the unassigned byte 0x98 and one without any code: with
        // the first key (101) 0x98 gives 0xFD "э"; a character outside the code page gives "?".
        QCOMPARE(Fn_Decrypt(QStringLiteral("~") + QChar(0xFFFD), true), QStringLiteral("э"));
        QCOMPARE(Fn_Decrypt(QStringLiteral("~") + QChar(0x263A), true), QStringLiteral("?"));
        // A decoded code without a character: "э" (0xFD) xor the first key (0x65) is 0x98.
        QCOMPARE(Fn_Decrypt(QStringLiteral("~э"), true), QStringLiteral("?"));
    }

    void scrambledKeySequence()
    {
        // Keys run 101, 102, ... 106, 100, 101: "A" (0x41) gives $ ' & ) ( + % $, stored
        // backwards after the marker.
        QCOMPARE(encryptLine(QStringLiteral("AAAAAAAA"), QLatin1Char('~')),
                 QStringLiteral("~$%+()&'$"));
        // Any first character serves as the marker: "#" is dropped just as "~" is. The rest is
        // read backwards, and each character is xored with its key, so the last stored "$", 0x24
        // xor 0x65, gives 0x41 "A".
        QCOMPARE(Fn_Decrypt(QStringLiteral("#$%+()&'$"), true), QStringLiteral("AAAAAAAA"));
    }

    // The rows vary the marker, so it is never fixed. The last row covers every Windows-1251 byte
    // but 0x98, which has no character, so decrypting its code gives "?" rather than the byte.
    void scrambleRoundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QChar>("marker");
        QTest::newRow("empty") << QString() << QChar(u'~');
        QTest::newRow("one char") << "x" << QChar(u'Ж');
        QTest::newRow("cyrillic sentence")
            << "Ако a > b, то max = a; иначе max = b. Ъгъл ёЁ №5 „кавички“ €" << QChar(u'1');
        QTest::newRow("every byte but 0x98") << [] {
            QString s;
            for (int b = 1; b < 256; ++b)
                if (b != 0x98) s.append(ui::fromCp1251Byte(static_cast<unsigned char>(b)));
            return s;
        }() << QChar(u' ');
    }
    void scrambleRoundTrip()
    {
        QFETCH(QString, plain);
        QFETCH(QChar, marker);
        const QString stored = encryptLine(plain, marker);
        // Exactly one stored character per plain character, plus the marker.
        QCOMPARE(stored.size(), plain.size() + 1);
        QCOMPARE(stored.at(0), marker);
        QCOMPARE(Fn_Decrypt(stored, true), plain);
        // Through the byte boundary as the scrambling tool writes it.
        QCOMPARE(Fn_Decrypt(ui::fromCp1251(ui::toCp1251(stored)), true), plain);
    }

    void scrambleWritesUnknownCharacterAsQuestionMark()
    {
        // "☺" has no Windows-1251 byte and "😀" is two UTF-16 units, yet each comes back as a
        // single "?".
        QCOMPARE(Fn_Decrypt(encryptLine(QStringLiteral("a☺b")), true), QStringLiteral("a?b"));
        QCOMPARE(Fn_Decrypt(encryptLine(QStringLiteral("x😀y")), true), QStringLiteral("x?y"));
    }

    // Two tasks share the same four lines and differ only in where redoweL says their statement
    // and solution start.
    void taskTexts()
    {
        content::LessonState s;
        s.switchList.fill(QStringLiteral("0"), 41);
        s.uslowieL[1] = {QStringLiteral("упътване"), QStringLiteral("скрито"),
                         QStringLiteral("ред 1"), QStringLiteral("ред 2")};
        s.uslowieL[2] = s.uslowieL[1];
        s.redoweL[1] = {QStringLiteral("В "), QStringLiteral("2"), QStringLiteral("2")};
        // Task 1: statement lines 2..4, of which 4 is missing; task 2: solution from 3.
        s.redoweL[2] = {QStringLiteral("В "), QStringLiteral("5"), QStringLiteral("3")};
        // Each line is preceded by "\r\n". Task 1's statement runs from item 2 up to one before
        // its solution start of 5. Item 4 does not exist and adds an empty line, which gives the
        // trailing "\r\n".
        QCOMPARE(taskStatement(s, 1), QStringLiteral("\r\nред 1\r\nред 2\r\n"));
        // The solution would start at item 5, past the list's end, so it is empty.
        QCOMPARE(taskSolution(s, 1), QString());
        // Task 2's solution starts at 3, so its statement is item 2 alone, and its solution runs
        // from item 3 to the end.
        QCOMPARE(taskStatement(s, 2), QStringLiteral("\r\nред 1"));
        QCOMPARE(taskSolution(s, 2), QStringLiteral("\r\nред 2"));
        // The guidance is the fixed heading, a blank line, then item 0.
        QCOMPARE(
            taskGuidance(s, 1),
            QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\nупътване"));
        // Tasks without lines: an empty list, and numbers beyond the 31 text lists.
        for (int n : {3, 31, 33, -1}) {
            QCOMPARE(taskStatement(s, n), QString());
            QCOMPARE(taskSolution(s, n), QString());
        }
        // Scrambled lines: the guidance comes from item 1 and every line is decoded.
        s.switchList[31] = QStringLiteral("1");
        // Item 0 is left empty, so the guidance can only have come from item 1. Every item is
        // decoded before use.
        s.uslowieL[1] = {QString(), encryptLine(QStringLiteral("скрито упътване")),
                         encryptLine(QStringLiteral("условие"))};
        // A solution start of 3 ends task 1's statement after item 2, leaving only the decoded
        // "условие".
        s.redoweL[2][1] = QStringLiteral("3");
        QCOMPARE(taskStatement(s, 1), QStringLiteral("\r\nусловие"));
        QVERIFY(taskGuidance(s, 1).endsWith(QStringLiteral("\r\n\r\nскрито упътване")));
    }

    // Tenths become whole seconds rounded down: 199 gives 19 and 1 gives 0, while -1 gives "-1",
    // not "0".
    void countdown_data()
    {
        QTest::addColumn<qint64>("tenths");
        QTest::addColumn<QString>("label");
        QTest::newRow("whole") << qint64(200) << "20";
        QTest::newRow("just below") << qint64(199) << "19";
        QTest::newRow("last tenth") << qint64(1) << "0";
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("below zero") << qint64(-1) << "-1";
    }
    void countdown()
    {
        QFETCH(qint64, tenths);
        QFETCH(QString, label);
        QCOMPARE(countdownLabel(tenths), label);
    }

    // The rows fit seconds times 10 times a level factor. The factor is 1 at level 1 or an empty
    // level, 10 at level 2 (20 s gives 2000), and 1000 at level 3 (7 s gives 70000). A fraction is
    // kept, so 12.5 s gives 125.
    void taskTimesUseLevelFactor_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<qint64>("tenths");
        QTest::newRow("level 1") << "1"
                                 << "20" << qint64(200);
        QTest::newRow("empty level") << ""
                                     << "20" << qint64(200);
        QTest::newRow("level 2") << "2"
                                 << "20" << qint64(2000);
        QTest::newRow("level 3") << "3"
                                 << "7" << qint64(70000);
        QTest::newRow("fraction") << "1"
                                  << "12.5" << qint64(125);
        QTest::newRow("run out") << "2"
                                 << "0" << qint64(0);
    }
    void taskTimesUseLevelFactor()
    {
        QFETCH(QString, level);
        QFETCH(QString, limit);
        QFETCH(qint64, tenths);
        content::LessonState s;
        s.wremena[4] = {QString(), level};
        s.wremena[1] = {QString(), limit};
        // Only index 1 is set in each list, so task 1 is read.
        QCOMPARE(taskLimitTenths(s, 1), tenths);
    }

    void guidanceMoment_data()
    {
        // The guidance comes when the time used reaches the guidance delay times the level
        // factor, less the second the lesson allows: the same rule at every level.
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<qint64>("moment");
        // The rows fit delay tenths less 9, at least 1. Delay 5 at level 1 is 50 tenths, giving
        // 41. Delay 8 at level 2 is 800, giving 791. Delay 1 at level 3 is 10000, giving 9991. A
        // zero delay gives 1.
        QTest::newRow("level 0") << "0"
                                 << "5"
                                 << "20" << qint64(41);
        QTest::newRow("level 1, delay 5 of 20") << "1"
                                                << "5"
                                                << "20" << qint64(41);
        // Level 1.5 takes the factor of level 2, level 0 that of level 1, and level 9 that of
        // level 3.
        QTest::newRow("level 1.5") << "1.5"
                                   << "8"
                                   << "24" << qint64(791);
        QTest::newRow("level 2, delay 8 of 24") << "2"
                                                << "8"
                                                << "24" << qint64(791);
        QTest::newRow("level 3") << "3"
                                 << "1"
                                 << "2" << qint64(9991);
        QTest::newRow("level 9") << "9"
                                 << "1"
                                 << "2" << qint64(9991);
        QTest::newRow("no delay") << "2"
                                  << "0"
                                  << "24" << qint64(1);
        // A 30 s delay on a 20 s limit puts the moment at 291, past the limit's 200, so the last
        // check skips this row.
        QTest::newRow("delay after the limit") << "1"
                                               << "30"
                                               << "20" << qint64(291);
    }
    void guidanceMoment()
    {
        QFETCH(QString, level);
        QFETCH(QString, delay);
        QFETCH(QString, limit);
        QFETCH(qint64, moment);
        content::LessonState s;
        s.wremena[4] = {QString(), level};
        s.wremena[0] = {QString(), delay};
        s.wremena[1] = {QString(), limit};
        const qint64 delayTenths = taskDelayTenths(s, 1);
        QCOMPARE(guidanceMomentTenths(delayTenths), moment);
        // The moment is the first tenth at which the tick finds the guidance due.
        QVERIFY(guidanceDue(moment, delayTenths));
        // At moment 1 there is no earlier tenth to test.
        if (moment > 1) QVERIFY(!guidanceDue(moment - 1, delayTenths));
        // It never comes after the limit's end unless the delay is longer than the limit.
        if (delayTenths <= taskLimitTenths(s, 1)) QVERIFY(moment <= taskLimitTenths(s, 1));
    }

    // The name is the prefix, "_", the task number's last two digits zero-padded, then ".TXT": 5
    // gives "05", 112 gives "12", and 0 gives "00".
    void saveNames_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("name");
        QTest::newRow("5") << 5 << "KAVRI4_05.TXT";
        QTest::newRow("9") << 9 << "KAVRI4_09.TXT";
        QTest::newRow("10") << 10 << "KAVRI4_10.TXT";
        QTest::newRow("12") << 12 << "KAVRI4_12.TXT";
        QTest::newRow("none") << 0 << "KAVRI4_00.TXT";
        QTest::newRow("three digits") << 112 << "KAVRI4_12.TXT";
    }
    void saveNames()
    {
        QFETCH(int, task);
        QFETCH(QString, name);
        QCOMPARE(makeSaveName(QStringLiteral("KAVRI4"), task), name);
    }

    // One input serves all rows. Mode 1 writes the statement heading, the statement after "\r\n",
    // the answer heading right after the statement's last line, then "\r\n" and the answer. Mode 2
    // writes the answer alone, and mode 3 the solution alone.
    void fileBytes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("bytes");
        // "Условие на задачата:" and "Представено решение:" in Windows-1251.
        const QByteArray cond(
            "\xD3\xF1\xEB\xEE\xE2\xE8\xE5 \xED\xE0 \xE7\xE0\xE4\xE0\xF7\xE0\xF2\xE0:");
        const QByteArray sol("\xCF\xF0\xE5\xE4\xF1\xF2\xE0\xE2\xE5\xED\xEE "
                             "\xF0\xE5\xF8\xE5\xED\xE8\xE5:");
        QTest::newRow("statement and answer")
            << 1 << cond + "\r\n\r\nL1\r\nL2" + sol + "\r\nX\x88?";
        QTest::newRow("answer") << 2 << QByteArray("X\x88?");
        QTest::newRow("solution") << 3 << QByteArray("\r\n\xD0\xE5\xF8");
    }
    void fileBytes()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, bytes);
        ui::UnkeptCharacters unkept;
        QCOMPARE(taskFileBytes(mode, QStringLiteral("\r\nL1\r\nL2"), QStringLiteral("X€☺"),
                               QStringLiteral("\r\nРеш"), &unkept),
                 bytes);
        // "€" has a Windows-1251 byte and is kept as one byte. Only "☺" is written as "?" and
        // reported. Mode 3 writes no answer, so nothing is reported.
        QCOMPARE(unkept.replaced, mode < 3 ? QStringList{QStringLiteral("☺")} : QStringList());
    }

    // The words a screen reader hears for a task's time: seconds below two minutes, minutes
    // (and seconds) from there, singular forms for one; a run-out task says so.
    void spokenTimes_data()
    {
        // Start words round a partial second up (201 tenths gives 21 s), while remaining words
        // round down (425 gives 42). 2400 tenths is 240 s, at or above 120, so it is said in
        // minutes. 19 tenths takes the singular, 5 tenths is less than a second, and 0 means the
        // time is up.
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one second") << durationWords(1) << "1 секунда";
        QTest::newRow("75 seconds") << durationWords(75) << "75 секунди";
        QTest::newRow("119 seconds") << durationWords(119) << "119 секунди";
        QTest::newRow("two minutes") << durationWords(120) << "2 минути";
        QTest::newRow("minutes and one second") << durationWords(121) << "2 минути и 1 секунда";
        QTest::newRow("level 2: 20 minutes") << durationWords(1200) << "20 минути";
        QTest::newRow("start") << taskStartWords(2, 750, false)
                               << "Задача 2. 75 секунди за решаване.";
        QTest::newRow("start with tenths")
            << taskStartWords(3, 201, false) << "Задача 3. 21 секунди за решаване.";
        QTest::newRow("start in minutes")
            << taskStartWords(6, 2400, false) << "Задача 6. 4 минути за решаване.";
        QTest::newRow("start run out")
            << taskStartWords(2, 0, true) << "Задача 2. Времето за решаване е изтекло.";
        QTest::newRow("goes on") << taskContinuesWords(4, 425) << "Задача 4. Остават 42 секунди.";
        QTest::newRow("left") << remainingWords(425) << "Остават 42 секунди.";
        QTest::newRow("one left") << remainingWords(19) << "Остава 1 секунда.";
        QTest::newRow("under a second") << remainingWords(5) << "Остава по-малко от секунда.";
        QTest::newRow("none left") << remainingWords(0) << "Времето изтече.";
        QTest::newRow("saved") << savedWords(QStringLiteral("KAVRI4_02.TXT"))
                               << "Записано във файла KAVRI4_02.TXT.";
    }
    void spokenTimes()
    {
        QFETCH(QString, said);
        QFETCH(QString, expected);
        QCOMPARE(said, expected);
    }

    // The task number at an entry's end, less one, is the list row: task 13 gives 12, and an entry
    // with no number gives -1.
    void levelTypeEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("position");
        QTest::newRow("level, one digit") << levelEntry(QStringLiteral("2"), 5) << 4;
        QTest::newRow("level, two digits") << levelEntry(QStringLiteral("2"), 13) << 12;
        QTest::newRow("type") << typeEntry(QStringLiteral("физика"), 10) << 9;
        QTest::newRow("no number") << QStringLiteral("физика") << -1;
    }
    void levelTypeEntries()
    {
        QFETCH(QString, entry);
        QFETCH(int, position);
        QCOMPARE(entryTaskPosition(entry), position);
        // The entry formats themselves are checked on every row.
        QCOMPARE(levelEntry(QStringLiteral("2"), 13), QStringLiteral("Сложност 2 за задача 13"));
        QCOMPARE(typeEntry(QStringLiteral("физика"), 10), QStringLiteral("физика за задача 10"));
    }

    // listBoxLess ignores letter case, so "блок" sorts before "Блок-схема", the shorter shared
    // prefix first. Digits compare character by character, so "10" goes before "2".
    void sortedListOrder()
    {
        QStringList terms = {
            QStringLiteral("циклични процеси"),       QStringLiteral("Блок-схема"),
            QStringLiteral("аритметични операции"),   QStringLiteral("блок"),
            QStringLiteral("Сложност 1 за задача 2"), QStringLiteral("Сложност 1 за задача 10")};
        std::sort(terms.begin(), terms.end(), ui::listBoxLess);
        const QStringList expected = {QStringLiteral("аритметични операции"),
                                      QStringLiteral("блок"),
                                      QStringLiteral("Блок-схема"),
                                      QStringLiteral("Сложност 1 за задача 10"),
                                      QStringLiteral("Сложност 1 за задача 2"),
                                      QStringLiteral("циклични процеси")};
        QCOMPARE(terms, expected);
    }

    void questions_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Codes 2 and 3 choose which question text is shown.
        QTest::newRow("change") << 2 << "Да премина ли към друга задача?";
        QTest::newRow("difficult")
            << 3 << "Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?";
    }
    void questions()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        testing::ScriptedPrompt prompt;
        // Answers are used in queue order: the first call gets Yes and the second No, and
        // Greska_Otgowor2 returns the answer's name.
        prompt.answer(ui::Answer::Yes).answer(ui::Answer::No);
        QCOMPARE(Greska_Otgowor2(code), QStringLiteral("Yes"));
        QCOMPARE(Greska_Otgowor2(code), QStringLiteral("No"));
        // Both calls show the same message, so checking the first seen is enough.
        const ui::Message &m = prompt.seen().at(0);
        QCOMPARE(m.title, QStringLiteral("Електронен урок"));
        QCOMPARE(m.text, text);
        QCOMPARE(m.buttons, ui::Buttons::YesNo);
        QCOMPARE(m.defaultButton, 2);
        QCOMPARE(m.icon, ui::Icon::None);
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, so these checks run without a display.
QTEST_GUILESS_MAIN(TestTasksRules)
#include "test_tasks_rules.moc"
