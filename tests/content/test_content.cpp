// The built-in lesson: every store has the shape the windows address it by, every line range
// of every task holds, and every picture number names a picture that exists.

#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "content/picture.h"
#include "core/cp1251.h"
#include "core/numtext.h"
#include "ui/faces.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QTest>
#include <QTextLayout>

using namespace zorvik;
using content::item;

class TestContent : public QObject
{
    Q_OBJECT
  private:
    // Built once per test object; every slot only reads it, and the one slot that needs other
    // switch values uses its own LessonState, so no slot depends on the order in which the others
    // run.
    content::LessonState s = content::builtInLesson();

  private slots:
    void storeSizes_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("header");
        // Each row names a store by key, with its expected item count and its item 0, which for
        // most stores is a header rather than data.
        QTest::newRow("Plan_Zorvik(0)") << "plan" << 9 << "Разклонени алгоритми";
        QTest::newRow("Spi_GR(0)") << "spi0" << 36 << " речник";
        QTest::newRow("Spi_GR(1)") << "spi1" << 36 << "задача";
        QTest::newRow("Spi_GR(2)") << "spi2" << 36 << "KAVRI4";
        QTest::newRow("Spi_GR(3)") << "spi3" << 36 << "0";
        QTest::newRow("Wremena(0)") << "w0" << 40 << " В";
        QTest::newRow("Wremena(1)") << "w1" << 40 << " В";
        QTest::newRow("Wremena(2)") << "w2" << 24 << " Време за разглеждане на точка от урока";
        QTest::newRow("Wremena(4)") << "w4" << 36 << "0 564";
        QTest::newRow("Wremena(6)") << "w6" << 36 << "0-р";
        QTest::newRow("Uslowie_L(0)") << "u0" << 36 << "17";
        QTest::newRow("Redowe_L(0)") << "r0" << 40 << "В";
        QTest::newRow("Redowe_L(1)") << "r1" << 40 << "В ";
        QTest::newRow("Redowe_L(2)") << "r2" << 40 << "В ";
        QTest::newRow("glos_All(0)") << "glos" << 20 << "В слсане";
        QTest::newRow("List_Ur(3)") << "ur3" << 15 << "Служебни стойности";
        QTest::newRow("Switch_List") << "sw" << 39 << "Превключватели на урока";
        QTest::newRow("Appearance_List") << "app" << 19 << "всичко това е за управление на цветове";
        QTest::newRow("List_Un(3)") << "un3" << 98 << "";
        QTest::newRow("Glos") << "defs" << 24 << "Text1";
    }
    void storeSizes()
    {
        QFETCH(QString, store);
        QFETCH(int, size);
        QFETCH(QString, header);
        // Maps the row keys to the stores; pointers avoid copying each list for every row.
        const QHash<QString, const QStringList *> stores = {
            {"plan", &s.planZorvik}, {"spi0", &s.spiGr[0]},  {"spi1", &s.spiGr[1]},
            {"spi2", &s.spiGr[2]},   {"spi3", &s.spiGr[3]},  {"w0", &s.wremena[0]},
            {"w1", &s.wremena[1]},   {"w2", &s.wremena[2]},  {"w4", &s.wremena[4]},
            {"w6", &s.wremena[6]},   {"u0", &s.uslowieL[0]}, {"r0", &s.redoweL[0]},
            {"r1", &s.redoweL[1]},   {"r2", &s.redoweL[2]},  {"glos", &s.glosAll},
            {"ur3", &s.listUr3},     {"sw", &s.switchList},  {"app", &s.appearanceList},
            {"un3", &s.listUn3},     {"defs", &s.glos}};
        const QStringList &list = *stores.value(store);
        QCOMPARE(list.size(), size);
        QCOMPARE(list.first(), header);
    }

    void builtInValues()
    {
        QCOMPARE(s.planZorvik[1], QStringLiteral("001 1. Определение      "));
        QCOMPARE(s.planZorvik[2], QStringLiteral("002 2. Просто условие"));
        QCOMPARE(s.planZorvik[4], QStringLiteral("004 4. Примери за разклонени алгоритми"));
        QCOMPARE(s.planZorvik[5], QStringLiteral("005 4а) Алгоритъм за сравняване на две числа"));
        QCOMPARE(s.planZorvik[8],
                 QStringLiteral("008 4г) Алгоритъм за решаване на линейно уравнение"));
        QCOMPARE(s.spiGr[3].mid(0, 9),
                 QStringList({"0", "13", "9", "10", "0", "6", "2", "4", "5"}));
        // Item i holds 10 + 2(i − 1): item 1 is 10, and item 23 is 54.
        for (int i = 1; i <= 23; ++i)
            QCOMPARE(s.wremena[2][i], QString::number(10 + 2 * (i - 1)));
        QCOMPARE(item(s.listUr3, 1), QStringLiteral("pr"));
        QCOMPARE(item(s.listUr3, 3), QStringLiteral("96"));
        QCOMPARE(item(s.listUr3, 10), QStringLiteral("2009/10/28"));
        QCOMPARE(s.lessonName(), QStringLiteral("KAVRI4"));
        QCOMPARE(s.uslowieL[0].mid(1, 5), QStringList({"01 ", "02 ", "03", "04", "05 "}));
        QCOMPARE(s.uslowieL[0].last(), QStringLiteral("35"));
        QVERIFY(s.glosAll.contains(QStringLiteral("аритметични операции")));
        QVERIFY(s.glosAll.contains(QStringLiteral("релации между две променливи")));
        QVERIFY(s.glosAll.contains(QStringLiteral("циклични процеси")));
        for (int i : {0, 20, 21, 23})
            QCOMPARE(s.glos[i], QStringLiteral("Text1"));
        QCOMPARE(item(s.listUr1, 4), QStringLiteral("12"));
        QCOMPARE(item(s.listUr1, 5), QStringLiteral("0"));
        QCOMPARE(s.appearanceList[3], QStringLiteral("128"));
        QCOMPARE(s.appearanceList[7], QStringLiteral("32768"));
    }

    void switchesReadOffWithoutConfiguration()
    {
        // Every switch the lesson reads is off; 39 and 40 are missing and read as off too.
        for (int n : {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                      16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 31, 39, 40})
            QCOMPARE(s.readSwitch(n), 0);
        content::LessonState t;
        // Item 0 is a header, so readSwitch(n) reads item n. "1 - няма" gives 1 from its leading
        // number; the empty item, "abc", and "0" give 0, and so do numbers 0 and 41 outside the
        // switches.
        t.switchList = {"x", "1 - няма", "", "abc", "0"};
        QCOMPARE(t.readSwitch(1), 1);
        QCOMPARE(t.readSwitch(2), 0);
        QCOMPARE(t.readSwitch(3), 0);
        QCOMPARE(t.readSwitch(4), 0);
        QCOMPARE(t.readSwitch(0), 0);
        QCOMPARE(t.readSwitch(41), 0);
    }

    void texts()
    {
        for (int i = 1; i <= 8; ++i) {
            // A plan line starts with its number and a space, as in "001 1. Определение", so from
            // index 4 on, trimmed, it is the heading that the point's text must start with.
            const QString heading = s.planZorvik[i].mid(4).trimmed();
            QVERIFY2(s.podtochki[i].startsWith(heading), qPrintable(heading));
            // A newline may only follow a carriage return, so every line break in a point's text
            // is CR LF.
            QVERIFY(!s.podtochki[i].contains(QRegularExpression("[^\r]\n")));
            QVERIFY(!s.podtochki[i].endsWith('\n'));
        }
        // Plan points 9 to 23 have no text.
        for (int i = 9; i < 24; ++i)
            QVERIFY(s.podtochki[i].isEmpty());
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!s.dopylnM[i].isEmpty());
        QVERIFY(s.dopylnM[3].size() > 12000);
        for (int i = 1; i <= 3; ++i)
            QVERIFY(!s.reklamaPar[i].isEmpty());
        // Only terms 1 to 19 (glosAll has 20 items) must have real definitions; slots 20 on may
        // keep "Text1", as builtInValues shows.
        for (int i = 1; i < s.glosAll.size(); ++i) {
            QVERIFY(s.glos[i] != QStringLiteral("Text1"));
            QVERIFY(s.glos[i].size() <= 2600);
        }
    }

    void everyTextHasWindows1251Codes()
    {
        // The lesson's texts are Windows-1251 texts: a saved task or the report never turns a
        // character of the lesson into "?".
        QStringList all = s.planZorvik + s.podtochki + s.dopylnM + s.reklamaPar + s.glosAll +
                          s.glos + s.wremena[6];
        for (const QStringList &lines : s.uslowieL)
            all += lines;
        for (const QString &text : all) {
            // cp1251Code gives a negative value for a character outside Windows-1251; the message
            // names its code point and the start of the text.
            for (const QChar c : text)
                QVERIFY2(ui::cp1251Code(c) >= 0,
                         qPrintable(QStringLiteral("U+%1 in: %2")
                                        .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                        .arg(text.left(60))));
        }
    }

    void tasksHoldTheirLineRanges()
    {
        const QStringList types = {"работа с числа", "физика", "логическа", "Судоку",
                                   "квадратно уравнение"};
        // The leading number of uslowieL[0][0] is the count of offered tasks, 17 in the built-in
        // lesson per storeSizes.
        const int offered = int(ui::leadingWhole(s.uslowieL[0][0]));
        for (int k = 1; k <= 31; ++k) {
            const QStringList &lines = s.uslowieL[k];
            // A task beyond the offered count must have no lines at all.
            if (k > offered) {
                QVERIFY(lines.isEmpty());
                continue;
            }
            QVERIFY2(lines.size() >= 4, qPrintable(QString::number(k)));
            QVERIFY(!lines[0].isEmpty()); // guidance
            QVERIFY(lines[1].isEmpty());  // no scrambled guidance in a plain lesson
            // redoweL[1] and redoweL[2] give each task's first statement line and first solution
            // line as leading numbers.
            const int first = int(ui::leadingWhole(s.redoweL[1][k]));
            const int solution = int(ui::leadingWhole(s.redoweL[2][k]));
            QCOMPARE(first, 2);
            // the solution starts on line 11, or after a statement longer than nine lines
            QVERIFY(solution >= 11 && (solution == 11 || !lines[solution - 1].isEmpty()));
            QVERIFY(!lines[first].isEmpty());
            for (const QString &line : lines)
                QVERIFY(!line.contains('\n') && !line.contains('\r'));
            // wremena[6] names the task type, and wremena[4] gives its level, 1 or 2.
            QVERIFY(types.contains(s.wremena[6][k]));
            QVERIFY(s.wremena[4][k] == "1" || s.wremena[4][k] == "2");
        }
        QCOMPARE(s.wremena[4][1], QStringLiteral("1"));
        QCOMPARE(s.wremena[1][1], QStringLiteral("20"));
        QCOMPARE(s.wremena[0][1], QStringLiteral("5"));
        // Tasks 23 to 30 are not offered, but their solution entries still read 15.
        for (int k = 23; k <= 30; ++k)
            QCOMPARE(s.redoweL[2][k], QStringLiteral("15"));
        // Each of the five types occurs at least once among the offered tasks.
        for (const QString &type : types)
            QVERIFY(s.wremena[6].mid(1, offered).contains(type));
    }

    void everyTaskOfTheCatalogueHasItsTexts()
    {
        // A task the task list can offer shows a statement and, when its time runs out, the
        // author's solution: a task whose lines end before its solution range leaves the
        // solution field empty.
        const int shown = int(ui::leadingWhole(s.uslowieL[0][0]));
        // catalogueSize bounds how many tasks can be offered.
        QVERIFY(shown >= 1 && shown <= s.catalogueSize());
        QVERIFY(shown >= 17); // tasks 16 and 17 are offered with the rest
        for (int k = 1; k <= shown; ++k) {
            const QStringList &lines = s.uslowieL[k];
            const int first = int(ui::leadingWhole(s.redoweL[1][k]));
            const int solution = int(ui::leadingWhole(s.redoweL[2][k]));
            QVERIFY2(first < solution, qPrintable(QString::number(k)));
            const QStringList statement = lines.mid(first, solution - first);
            const QStringList answer = lines.mid(solution);
            // More than 20 characters after trimming the ends, so a few stray characters do not
            // pass as a statement.
            QVERIFY2(statement.join(QString()).trimmed().size() > 20,
                     qPrintable(QStringLiteral("task %1 has no statement").arg(k)));
            QVERIFY2(answer.join(QString()).trimmed().size() > 20,
                     qPrintable(QStringLiteral("task %1 has no solution").arg(k)));
            // The statement's first line starts with "Задача k.", so a task's text is not filed
            // under another number.
            QVERIFY2(statement.first().startsWith(QStringLiteral("Задача %1.").arg(k)),
                     qPrintable(statement.first()));
            QVERIFY2(!item(lines, 0).trimmed().isEmpty(),
                     qPrintable(QStringLiteral("task %1 has no guidance").arg(k)));
        }
    }

    void solutionsTraceTheStatementsValues()
    {
        // A solution traces the inputs its statement gives ("t = 6 s: ...", "a = 3, b = 4,
        // c = 5: ...", "2024 -> ..."), and every input the statement gives comes back in the
        // solution: a value changed on one side only answers a question the pupil was not asked.
        using Pairs = QSet<QPair<QString, QString>>;
        // A value is an optional minus, digits, and an optional comma decimal part, as in "-3" or
        // "7,2".
        const QString value = QStringLiteral("-?\\d+(?:,\\d+)?");
        // A pair is a name starting with a Latin letter, "=" with a plain or no-break space on
        // each side, and a value: "a = 3" gives (a, 3).
        const QRegularExpression pair(
            QStringLiteral("\\b([A-Za-z]\\w*)[ \\x{A0}]=[ \\x{A0}](%1)").arg(value));
        // A number not preceded by a word character or comma, so the "2" of "7,2" is not counted
        // on its own.
        const QRegularExpression number(QStringLiteral("(?<![\\w,])%1").arg(value));
        // A traced pair may carry a unit word after its value, like the "s" in "t = 6 s".
        const QString tracedPair =
            QStringLiteral("[A-Za-z]\\w*[ \\x{A0}]=[ \\x{A0}]%1(?: [A-Za-zа-я]+)?").arg(value);
        // A trace is a line start or "; ", an optional label "а) " to "г) ", and one or more
        // traced pairs joined by ", ", then ":" or " ->"; the lookahead keeps that ending out of
        // the capture.
        const QRegularExpression trace(
            QStringLiteral("(?:^|; )\\s*(?:[а-г]\\) )?(%1(?:, %1)*)(?=:| ->)").arg(tracedPair),
            QRegularExpression::MultilineOption);
        // A bare trace is a line that starts with a value followed by " ->", as in "2024 -> ...".
        const QRegularExpression bareTrace(QStringLiteral("^\\s*(%1) ->").arg(value),
                                           QRegularExpression::MultilineOption);
        const auto pairsOf = [&](const QString &text) {
            Pairs pairs;
            for (auto m = pair.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch p = m.next();
                pairs.insert({p.captured(1), p.captured(2)});
            }
            return pairs;
        };
        const auto numbersOf = [&](const QString &text) {
            QSet<QString> numbers;
            for (auto m = number.globalMatch(text); m.hasNext();)
                numbers.insert(m.next().captured());
            return numbers;
        };

        // Counts every checked trace, so the final check proves the patterns matched; without it a
        // regex that never matched would pass the loop.
        int traces = 0;
        for (int k = 1; k <= s.catalogueSize() && k <= 31; ++k) {
            const QStringList &lines = s.uslowieL[k];
            const int first = int(ui::leadingWhole(s.redoweL[1][k]));
            const int solution = int(ui::leadingWhole(s.redoweL[2][k]));
            // Joined with newlines so the multiline "^" anchors match at each line's start.
            const QString statement = lines.mid(first, solution - first).join(u'\n');
            const QString answer = lines.mid(solution).join(u'\n');
            const Pairs given = pairsOf(statement);
            const QSet<QString> givenNumbers = numbersOf(statement);
            for (auto m = trace.globalMatch(answer); m.hasNext();) {
                const QString traced = m.next().captured(1);
                // Each pair in a trace must be one the statement gives, with the same value.
                for (const auto &p : pairsOf(traced)) {
                    ++traces;
                    QVERIFY2(given.contains(p), qPrintable(QStringLiteral("task %1 traces %2 = %3")
                                                               .arg(k)
                                                               .arg(p.first, p.second)));
                }
            }
            for (auto m = bareTrace.globalMatch(answer); m.hasNext();) {
                const QString traced = m.next().captured(1);
                ++traces;
                QVERIFY2(givenNumbers.contains(traced),
                         qPrintable(QStringLiteral("task %1 traces %2").arg(k).arg(traced)));
            }
            // In the other direction, every value the statement assigns must appear as a number
            // somewhere in the answer.
            const QSet<QString> answerNumbers = numbersOf(answer);
            for (const auto &p : given)
                QVERIFY2(answerNumbers.contains(p.second),
                         qPrintable(QStringLiteral("task %1 leaves out %2 = %3")
                                        .arg(k)
                                        .arg(p.first, p.second)));
        }
        QVERIFY(traces >= 20);

        // The patterns on a line of each shape the solutions use.
        QCOMPARE(pairsOf(trace.match(QStringLiteral("   x = 12: 12 < 0 е лъжа")).captured(1)),
                 Pairs({{"x", "12"}}));
        QCOMPARE(pairsOf(trace.match(QStringLiteral("а) t = 7,2 s -> 50 km/h")).captured(1)),
                 Pairs({{"t", "7,2"}}));
        QCOMPARE(pairsOf(trace.match(QStringLiteral("a = 1, b = 2, c = 4: 3 > 4")).captured(1)),
                 Pairs({{"a", "1"}, {"b", "2"}, {"c", "4"}}));
        // "D = 9" is followed by " +", not ":" or " ->", so a computation line is not taken for a
        // trace.
        QVERIFY(!trace.match(QStringLiteral("а) D = 9 + 40 = 49 > 0;")).hasMatch());
    }

    void picturesNamedInATextAreShownWithIt()
    {
        // "картина N" in a plan point, a term or a task is the picture shown beside that text;
        // naming another picture sends the pupil to a picture that is not on screen.
        struct Text
        {
            // Where the text comes from, used only in failure messages.
            QString where;
            QString text;
            // Numbers of the pictures displayed beside this text.
            QList<int> shown;
        };
        QList<Text> texts;
        const auto number = [](const QString &item) { return int(ui::leadingTruncated(item)); };
        // Plan points take their picture from spiGr[3], terms from spiGr[0], and tasks from both
        // spiGr[1] and spiGr[2].
        for (int i = 1; i <= s.planCount(); ++i)
            texts.append(
                {QStringLiteral("plan %1").arg(i), s.podtochki[i], {number(s.spiGr[3][i])}});
        for (int i = 1; i < s.glosAll.size(); ++i)
            texts.append({QStringLiteral("term %1").arg(i), s.glos[i], {number(s.spiGr[0][i])}});
        for (int k = 1; k <= s.catalogueSize() && k <= 31; ++k)
            texts.append({QStringLiteral("task %1").arg(k),
                          s.uslowieL[k].join(u'\n'),
                          {number(s.spiGr[1][k]), number(s.spiGr[2][k])}});
        // Each "картина N" in a text must name one of that text's shown pictures.
        const QRegularExpression named(QStringLiteral("картина (\\d+)"));
        int references = 0;
        for (const Text &t : texts) {
            for (auto m = named.globalMatch(t.text); m.hasNext();) {
                const int n = m.next().captured(1).toInt();
                ++references;
                QVERIFY2(t.shown.contains(n),
                         qPrintable(QStringLiteral("%1 names picture %2").arg(t.where).arg(n)));
            }
        }
        // At least ten references, so the pattern is known to match real texts.
        QVERIFY(references >= 10);
    }

    void notationIsTheLessonsOwn()
    {
        // What the lesson teaches it also writes: a relation chain such as "-1 <= x <= 1" is
        // two relations joined by „и“, and "else if" has one spelling, „иначе ако“.
        QStringList all = s.podtochki + s.dopylnM + s.reklamaPar + s.glos;
        for (const QStringList &lines : s.uslowieL)
            all += lines;
        // A relation sign, whitespace, one operand without spaces or brackets, whitespace, and a
        // second sign: "<= x <=" matches, while in "(x >= -1)" a bracket follows the operand.
        const QRegularExpression chain(
            QStringLiteral("[<>]=?[\\s\\x{A0}]+[^\\s\\x{A0}()]+[\\s\\x{A0}]+[<>]=?[\\s\\x{A0}]"));
        // "иначе" followed by a colon or comma and then "ако"; the lesson's own spelling has no
        // punctuation between the words.
        const QRegularExpression elseIf(QStringLiteral("[Ии]наче[:,]\\s+ако"));
        for (const QString &text : all) {
            const QRegularExpressionMatch c = chain.match(text);
            QVERIFY2(!c.hasMatch(), qPrintable(c.captured()));
            const QRegularExpressionMatch e = elseIf.match(text);
            QVERIFY2(!e.hasMatch(), qPrintable(e.captured()));
        }
        QVERIFY(chain.match(QStringLiteral("при -1 <= x <= 1 тя е 0")).hasMatch());
        QVERIFY(!chain.match(QStringLiteral("(x >= -1) и (x <= 1)")).hasMatch());
    }

    void tasksRunFromEasyToHard()
    {
        // The teacher's pages say the tasks go from easy to hard and which numbers have which
        // level: along the offered list a level never goes down, and every range the pages give
        // ("задачите с ниво 2 (14–17)") holds tasks of that level.
        const QString material = s.dopylnM.join(u'\n');
        QVERIFY(material.contains(QStringLiteral("от по-лесни към по-трудни")));
        const int offered = int(ui::leadingWhole(s.uslowieL[0][0]));
        // Reads task k's level from wremena[4] as a whole number.
        const auto level = [&](int k) {
            return int(ui::leadingWhole(content::item(s.wremena[4], k)));
        };
        for (int k = 2; k <= offered; ++k)
            QVERIFY2(level(k) >= level(k - 1),
                     qPrintable(QStringLiteral("task %1 (level %2) after task %3 (level %4)")
                                    .arg(k)
                                    .arg(level(k))
                                    .arg(k - 1)
                                    .arg(level(k - 1))));
        // "ниво D", up to 20 characters without brackets or newlines, then "(a–b)" with an en
        // dash: "задачите с ниво 2 (14–17)" checks that tasks 14 to 17 have level 2.
        const QRegularExpression range(
            QStringLiteral("ниво (\\d)[^()\\n]{0,20}\\((\\d+)–(\\d+)\\)"));
        int ranges = 0;
        // ranges is counted in the loop's step, so it equals the number of ranges found.
        for (auto m = range.globalMatch(material); m.hasNext(); ++ranges) {
            const QRegularExpressionMatch r = m.next();
            for (int k = r.captured(2).toInt(); k <= r.captured(3).toInt(); ++k)
                QVERIFY2(level(k) == r.captured(1).toInt(), qPrintable(r.captured()));
        }
        QVERIFY(ranges >= 2);
    }

    void everyPictureGoesWithAText()
    {
        // A picture of the lesson is shown beside a plan point, a term or an offered task that
        // has a text; a picture that only a task without a statement names is never seen.
        const int offered = int(ui::leadingWhole(s.uslowieL[0][0]));
        const auto number = [](const QString &item) { return int(ui::leadingTruncated(item)); };
        QSet<int> shown;
        for (int i = 1; i <= s.planCount(); ++i)
            if (!s.podtochki[i].trimmed().isEmpty()) shown.insert(number(s.spiGr[3][i]));
        // "Text1" marks a term without a definition, so its picture is not counted as shown.
        for (int i = 1; i < s.glosAll.size(); ++i)
            if (s.glos[i] != QStringLiteral("Text1") && !s.glos[i].trimmed().isEmpty())
                shown.insert(number(s.spiGr[0][i]));
        for (int k = 1; k <= offered && k < int(s.uslowieL.size()); ++k) {
            const int first = int(ui::leadingWhole(s.redoweL[1][k]));
            const int solution = int(ui::leadingWhole(s.redoweL[2][k]));
            // A task whose statement range is blank shows no pictures, even if its picture lists
            // name some.
            if (s.uslowieL[k].mid(first, solution - first).join(QString()).trimmed().isEmpty())
                continue;
            shown.insert(number(s.spiGr[1][k]));
            shown.insert(number(s.spiGr[2][k]));
        }
        // Every filled picture slot from 1 on must be shown by some text; slot 0 is skipped.
        for (int n = 1; n < int(s.grafikaG.size()); ++n)
            if (s.grafikaG[n])
                QVERIFY2(shown.contains(n), qPrintable(QStringLiteral("picture %1").arg(n)));
    }

    void guidanceFitsOneLine()
    {
        // The guidance field of the tasks window is one line of the lesson's face at its size.
        const QFontMetricsF metrics(
            ui::faceFont(ui::kLessonFace, item(s.appearanceList, 2).toDouble()));
        // 9850 / 15 is about 656.7, so the usable width is about 648.7 pixels.
        const double width = 9850.0 / 15 - 8; // the field's width in pixels, less its frame
        const int offered = int(ui::leadingWhole(s.uslowieL[0][0]));
        for (int k = 1; k <= offered; ++k) {
            const QString guidance = item(s.uslowieL[k], 0);
            // horizontalAdvance measures the guidance as one unbroken line, so any guidance wider
            // than the field fails.
            QVERIFY2(metrics.horizontalAdvance(guidance) <= width, qPrintable(guidance));
        }
    }

    void relationsStayOnOneLine()
    {
        // "x < 0" is one thing to read: a relation sign between operands has a no-break space on
        // each side, so a line never ends inside it, however narrow the window.
        const QString sign = QStringLiteral("(?:<>|<=|>=|:=|=|<|>)");
        // A non-space, then a sign with a plain space before and a space or no-break space after,
        // or a no-break space before and a plain space after, then a non-space; only a sign with
        // no-break spaces on both sides passes.
        const QRegularExpression breakable(
            QStringLiteral("[^\\s\\x{A0}](?: %1[ \\x{A0}]|\\x{A0}%1 )[^\\s\\x{A0}]").arg(sign));
        QStringList all = s.podtochki + s.glos + s.reklamaPar + s.dopylnM;
        for (const QStringList &lines : s.uslowieL)
            all += lines;
        for (const QString &text : all) {
            const QRegularExpressionMatch m = breakable.match(text);
            QVERIFY2(!m.hasMatch(), qPrintable(text.mid(qMax(0, int(m.capturedStart()) - 30), 60)));
        }
        const QChar nb(0xA0);
        QVERIFY(breakable.match(QStringLiteral("при x < 0")).hasMatch());
        QVERIFY(breakable.match(QStringLiteral("max :=") + nb + QStringLiteral("a")).hasMatch());
        QVERIFY(breakable.match(QStringLiteral("x") + nb + QStringLiteral("<= 1")).hasMatch());
        QVERIFY(
            !breakable.match(QStringLiteral("x") + nb + "<" + nb + QStringLiteral("0")).hasMatch());
        // A tab counts as whitespace, so the character before "<" fails the first class, and a
        // tab-separated line passes.
        QVERIFY(!breakable.match(QStringLiteral("\t<\tпо-малко")).hasMatch());
        QVERIFY(
            !breakable.match(QStringLiteral("t") + nb + "=" + nb + QStringLiteral("6 s -> „лед“"))
                 .hasMatch());
        // "<условие>" has a letter right after "<", so placeholders in angle brackets are not
        // taken for relations.
        QVERIFY(!breakable.match(QStringLiteral("ако <условие>, то <действие 1>")).hasMatch());

        // And the no-break space holds a relation together when a line runs out at it.
        const QFont font = ui::faceFont(ui::kLessonFace, 12);
        const QString before = QStringLiteral("Например условието ");
        // The same sentence, first with no-break spaces and then with plain spaces around "<".
        for (const QString &text : {before + "x" + nb + "<" + nb + "0", before + "x < 0"}) {
            QTextLayout layout(text, font);
            // The line width just holds the lead-in plus "x <", so with plain spaces the break
            // falls right after the sign.
            const double fits = QFontMetricsF(font).horizontalAdvance(before + "x <");
            layout.beginLayout();
            QList<int> starts;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(fits);
                starts.append(line.textStart());
            }
            layout.endLayout();
            // split means the last line starts past the lead-in, inside the relation; with
            // no-break spaces the whole "x < 0" must move together.
            const bool split = starts.size() > 1 && starts.last() > before.size();
            QCOMPARE(split, !text.contains(nb));
        }
    }

    void everyPictureNumberNamesAPicture()
    {
        for (int list = 0; list < 4; ++list) {
            // Item 0 of list 2 is the lesson name, not a picture number, so it is skipped; an item
            // below 1 means no picture.
            for (int i = list == 2 ? 1 : 0; i < 36; ++i) {
                const qint64 n = ui::leadingTruncated(s.spiGr[list][i]);
                if (n < 1) continue;
                const content::Picture p = s.numberedPicture(n);
                QVERIFY2(p, qPrintable(QStringLiteral("Spi_GR(%1) item %2").arg(list).arg(i)));
            }
        }
        // Pictures 1 to 18 must load as GIF or JPEG resources wider than 1545 twips.
        for (int n = 1; n <= 18; ++n) {
            const content::Picture p = s.grafikaG[n];
            QVERIFY(p);
            QImageReader reader(p->resourcePath());
            QVERIFY2(reader.canRead(), qPrintable(p->resourcePath()));
            QVERIFY(reader.format() == "gif" || reader.format() == "jpeg");
            QVERIFY(p->sizeTwips().width() > 1545);
        }
        // Slot 0 is empty, as are W slots 1 and 3; two empty pictures count as the same, and
        // number 19 is past the last picture.
        QVERIFY(!s.grafikaG[0]);
        QVERIFY(!s.grafikaW[1] && !s.grafikaW[3]);
        QVERIFY(content::samePicture(s.grafikaW[1], s.grafikaW[3]));
        // W slot 2 must decode to a non-null image from its path with default options.
        QVERIFY(s.grafikaW[2] && !ui::PictureSource::decode(s.grafikaW[2]->path(), {}).isNull());
        QVERIFY(!s.numberedPicture(19));
    }

    void everyPictureIsDescribed()
    {
        // What each picture shows, for a screen reader: one or two Windows-1251 sentences.
        QList<content::Picture> pictures(s.grafikaG.begin() + 1, s.grafikaG.end());
        pictures.append(s.grafikaW[2]);
        QSet<QString> seen;
        for (const content::Picture &p : pictures) {
            QVERIFY(p);
            const QString text = p->description();
            const QByteArray where = p->resourcePath().toUtf8();
            QVERIFY2(text.size() >= 40 && text.size() <= 320, where.constData());
            QVERIFY2(text.endsWith(u'.') && !text.contains(u'\n'), where.constData());
            // Counts ".", "!" or "?" followed by whitespace or the end, so a "." inside a number
            // such as "7.2" is not a sentence end.
            const qsizetype sentences =
                text.count(QRegularExpression(QStringLiteral("[.!?](\\s|$)")));
            QVERIFY2(sentences >= 1 && sentences <= 2, where.constData());
            for (const QChar c : text)
                QVERIFY2(ui::cp1251Code(c) >= 0, where.constData());
            QVERIFY2(!seen.contains(text), where.constData()); // no description copied to another
            seen.insert(text);
        }
    }
};

// Creates a GUI application, which the font metrics and text layout used above need.
QTEST_MAIN(TestContent)
#include "test_content.moc"
