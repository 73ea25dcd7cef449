/*
 * Tests the program's core and user-interface helpers, mostly through rows of expected values:
 * which font family draws a face, reading and writing numbers, code page 1251 text and file bytes,
 * the step clock, colour values, drive kinds taken from mount tables, twips, line breaks,
 * tooltips, captions, whole-file writes and a three-button message box. Each *_data slot fills a
 * table that its namesake reads one row at a time with QFETCH. Several tests swap a process-wide
 * setting (time source, drive probe, lesson folder, current directory, file size limit, folder
 * permissions) and put it back before checking, so the tests after them see the defaults.
 */
#include "core/cp1251.h"
#include "core/drive.h"
#include "core/files.h"
#include "core/numtext.h"
#include "core/stepclock.h"
#include "ui/colour.h"
#include "ui/faces.h"
#include "ui/linebreaks.h"
#include "ui/prompt.h"
#include "ui/twips.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zorvik::ui;

// Every private slot is a test case, run in declaration order; QTest calls each *_data slot just
// before the slot of the same name and runs that slot once per row.
class TestUi : public QObject
{
    Q_OBJECT
  private slots:
    // The family that draws a face is the one Qt itself falls back to when asked for the face by
    // name: the metric twins looked up first agree with the system's own rules, an installed
    // face is itself, and a face neither installed nor a twin goes to the system's match.
    void drawingFamilyAsTheSystemDraws_data()
    {
        QTest::addColumn<QString>("face");
        QTest::newRow("Times New Roman (a metric twin)") << QStringLiteral("Times New Roman");
        QTest::newRow("Arial (a metric twin)") << QStringLiteral("Arial");
        QTest::newRow("Courier New (a metric twin)") << QStringLiteral("Courier New");
        // The row name expects the face to be installed; the checks below only compare with Qt's
        // own resolution of the name, so they hold either way.
        QTest::newRow("an installed face") << QStringLiteral("DejaVu Sans");
        QTest::newRow("neither") << QStringLiteral("Verdana");
    }
    void drawingFamilyAsTheSystemDraws()
    {
        QFETCH(QString, face);
        // Two checks: the answer must be a family the font database lists, and it must equal the
        // family QFontInfo resolves for a QFont built from the same name, so drawingFamily has to
        // agree with Qt's matching instead of handing the name back unchanged.
        const QString family = drawingFamily(face);
        QVERIFY2(QFontDatabase::families().contains(family), qPrintable(family));
        QCOMPARE(family, QFontInfo(QFont(face)).family());
    }

    // Rows trace a leading-number reader: blanks are skipped, then an optional sign, digits and at
    // most one point are read, and reading stops at the first other character; when nothing
    // numeric comes first (empty text, a lone sign, a blank then a letter) the value is 0.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "42" << 42.0;
        QTest::newRow("leading blanks") << "   96" << 96.0;
        QTest::newRow("sign") << "-13" << -13.0;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("fraction") << "0.9" << 0.9;
        QTest::newRow("trailing text") << "12abc" << 12.0;
        // The second point ends the number, so "1.5.3" reads as 1.5.
        QTest::newRow("second point stops") << "1.5.3" << 1.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("blank then text") << "  x1" << 0.0;
        // A list item such as "1 - няма" gives its leading 1 and ignores the rest.
        QTest::newRow("switch item") << "1 - няма" << 1.0;
        QTest::newRow("lone sign") << "-" << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // Qualified because inside this slot the bare name would find the slot itself, which takes
        // no arguments; the same holds for roundHalfEven and versionText below.
        QCOMPARE(zorvik::ui::leadingNumber(text), value);
    }

    // Ties go to the even neighbour in both signs (2.5 gives 2, 3.5 gives 4, -2.5 gives -2);
    // values off a tie round to the nearest, as 4999.4 to 4999 and 10.6 to 11.
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("half down to even") << 2.5 << qint64(2);
        QTest::newRow("half up to even") << 3.5 << qint64(4);
        QTest::newRow("negative half") << -2.5 << qint64(-2);
        QTest::newRow("below half") << 4999.4 << qint64(4999);
        QTest::newRow("above half") << 10.6 << qint64(11);
        QTest::newRow("zero") << 0.0 << qint64(0);
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, rounded);
        QCOMPARE(zorvik::ui::roundHalfEven(value), rounded);
    }

    // leadingBlank puts a blank before zero and positive numbers and writes negatives with their
    // minus only, so " 96" and "-3". shortDecimal drops a zero fraction (12) and keeps a real one
    // as written. leadingTruncated reads the leading number and cuts toward zero: "0.9" gives 0
    // and "-2.7" gives -2, not -3.
    void numberFormats()
    {
        QCOMPARE(leadingBlank(96), QString(" 96"));
        QCOMPARE(leadingBlank(0), QString(" 0"));
        QCOMPARE(leadingBlank(-3), QString("-3"));
        QCOMPARE(shortDecimal(12), QString("12"));
        QCOMPARE(shortDecimal(11.25), QString("11.25"));
        QCOMPARE(shortDecimal(9.75), QString("9.75"));
        QCOMPARE(leadingTruncated(u"0.9"), qint64(0));
        QCOMPARE(leadingTruncated(u"-2.7"), qint64(-2));
    }

    // A count of hundredths is written in units, with a blank where the sign would go, no zero
    // before the point and no trailing zeros: 96 gives " .96", 150 gives " 1.5", 300 gives " 3"; a
    // negative puts "-" in the blank's place, as -5 gives "-.05".
    void versionText_data()
    {
        QTest::addColumn<double>("hundredths");
        QTest::addColumn<QString>("text");
        QTest::newRow("96") << 96.0 << " .96";
        QTest::newRow("150") << 150.0 << " 1.5";
        QTest::newRow("300") << 300.0 << " 3";
        QTest::newRow("0") << 0.0 << " 0";
        QTest::newRow("-5") << -5.0 << "-.05";
        QTest::newRow("-250") << -250.0 << "-2.5";
        QTest::newRow("123") << 123.0 << " 1.23";
    }
    void versionText()
    {
        QFETCH(double, hundredths);
        QFETCH(QString, text);
        QCOMPARE(zorvik::ui::versionText(hundredths), text);
    }

    void cp1251RoundTrip()
    {
        const QString text = QStringLiteral("Условие на задачата: ЁёЇї №5 – “x” €\r\n");
        const QByteArray bytes = toCp1251(text);
        // One byte per character for text the code page can hold, so the byte count equals the
        // character count and decoding gives back the same text, CR LF included.
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(fromCp1251(bytes), text);
        // Spot checks of single characters against their fixed bytes.
        QCOMPARE(quint8(toCp1251(QStringLiteral("А")).at(0)), quint8(0xC0));
        QCOMPARE(quint8(toCp1251(QStringLiteral("я")).at(0)), quint8(0xFF));
        QCOMPARE(quint8(toCp1251(QStringLiteral("№")).at(0)), quint8(0xB9));
        // every byte but the unassigned 0x98 maps to a character and back
        for (int b = 0; b < 256; ++b) {
            if (b == 0x98) continue;
            // cp1251Code gives the byte of a character, so this round trip shows that decoding is
            // one-to-one on the 255 byte values tried.
            QCOMPARE(cp1251Code(fromCp1251Byte(uchar(b))), b);
        }
    }

    void cp1251Unmappable()
    {
        // Characters without a code become "?", one each, and nothing else is lost.
        QCOMPARE(toCp1251(QStringLiteral("a中b")), QByteArray("a?b"));
        // The emoji is a surrogate pair, two QChars, yet it becomes a single "?", so unmappable
        // text is counted in code points, not UTF-16 units.
        QCOMPARE(toCp1251(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
        // Plain toCp1251 writes "?" for omega, while toCp1251File below spells it as a word; the
        // Cyrillic letter after it keeps its own byte.
        QCOMPARE(toCp1251(QStringLiteral("Ωж")), QByteArray("?\xE6"));
        // -1 marks a character without a code; the replacement character is one of them.
        QCOMPARE(cp1251Code(QChar(0xFFFD)), -1);
    }

    void cp1251File_data()
    {
        // Each row pairs a text with the bytes toCp1251File writes, the characters it replaced
        // with "?" and the controls it left out. Notation signs are spelled in ASCII, Greek
        // letters by name, characters with a code keep that code, and everything else becomes "?".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("replaced");
        QTest::addColumn<QStringList>("leftOut");
        QTest::newRow("signs in the lesson's notation")
            << QStringLiteral("x² ≤ 5 × 3 ≠ 7") << QByteArray("x^2 <= 5 * 3 <> 7") << QStringList()
            << QStringList();
        QTest::newRow("every sign")
            << QStringLiteral("²³≤≥≠×⋅÷−√π→←⇒∞") << QByteArray("^2^3<=>=<>**/-sqrt pi-><-=>oo")
            << QStringList() << QStringList();
        QTest::newRow("Greek letters by name")
            << QStringLiteral("αβγΔλμΣσςΩω")
            << QByteArray("alpha beta gamma Delta lambda mu Sigma sigma sigma Omega omega")
            << QStringList() << QStringList();
        // The literal is split into pieces because a hex escape followed by b or c would swallow
        // that letter as another hex digit.
        QTest::newRow("a character with a code keeps it") << QStringLiteral("a·b±c№")
                                                          << QByteArray("a\xB7"
                                                                        "b\xB1"
                                                                        "c\xB9")
                                                          << QStringList() << QStringList();
        // ∑ appears twice but is listed once, in first-seen order, and the emoji is listed as one
        // entry although it is two QChars.
        QTest::newRow("the rest is ?, listed once each")
            << QString::fromUtf8("∑x∫中∑\xF0\x9F\x98\x80") << QByteArray("?x????")
            << QStringList{QStringLiteral("∑"), QStringLiteral("∫"), QStringLiteral("中"),
                           QString::fromUtf8("\xF0\x9F\x98\x80")}
            << QStringList();
        // An unpaired high surrogate cannot be shown, so it is written as "?" and listed as
        // U+FFFD.
        QTest::newRow("a lone surrogate is named by the replacement character")
            << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << QByteArray("a?b")
            << QStringList{QString(QChar(0xFFFD))} << QStringList();
        // CR LF and tab pass through unchanged, and Cyrillic letters keep their code page bytes.
        QTest::newRow("Cyrillic and line breaks as they are")
            << QStringLiteral("Отг.\r\nx³\t.") << QByteArray("\xCE\xF2\xE3.\r\nx^3\t.")
            << QStringList() << QStringList();
        // A letter typed as a base letter and a combining mark is the code page's letter.
        QTest::newRow("decomposed Cyrillic is composed")
            << (QStringLiteral("и") + QChar(0x0306) + QStringLiteral("Е") + QChar(0x0308) +
                QStringLiteral("ў"))
            << QByteArray("\xE9\xA8\xA2") << QStringList() << QStringList();
        // ѝ has no code, composed or not; a mark with no letter to join is named as a mark.
        QTest::newRow("what has no code stays listed readably")
            << (QStringLiteral("и") + QChar(0x0300) + QChar(0x045D) + QStringLiteral("а") +
                QChar(0x0301) + QChar(0x200B))
            << QByteArray("??\xE0??")
            << QStringList{QStringLiteral("ѝ"),
                           QStringLiteral("◌") + QChar(0x0301) +
                               QStringLiteral(" (диакритичен знак U+0301)"),
                           QStringLiteral("U+200B")}
            << QStringList();
        // NUL, BEL, ESC, DEL and U+0085 disappear from the bytes and are listed by name or code
        // point; BEL appears twice but is listed once, and CR LF stays.
        QTest::newRow("control characters are left out and named")
            << (QStringLiteral("a") + QChar(0) + QChar(7) + QStringLiteral("b") + QChar(0x1B) +
                QChar(0x7F) + QChar(0x85) + QChar(7) + QStringLiteral("\r\n"))
            << QByteArray("ab\r\n") << QStringList()
            << QStringList{QStringLiteral("NUL"), QStringLiteral("BEL"), QStringLiteral("ESC"),
                           QStringLiteral("DEL"), QStringLiteral("U+0085")};
    }
    void cp1251File()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, replaced);
        QFETCH(QStringList, leftOut);
        // UnkeptCharacters collects what the write could not keep; passing it is optional, as the
        // call without it in the loop below shows.
        UnkeptCharacters seen;
        QCOMPARE(toCp1251File(text, &seen), bytes);
        QCOMPARE(seen.replaced, replaced);
        QCOMPARE(seen.leftOut, leftOut);
        // No control byte but tab, line feed and carriage return ever reaches a file.
        for (const char b : toCp1251File(text))
            QVERIFY(uchar(b) >= 0x20 || b == '\t' || b == '\n' || b == '\r');
    }

    // A sign written as a word never joins the letters or digits beside it; notation ("^2",
    // "<=") is written as it always was. The signs written as words are told, each once.
    void signsAsWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        // Builds the expected notice: a fixed heading, the signs in first-seen order as "sign
        // (word)", and a closing full stop.
        const auto words = [](const char *list) {
            return QStringLiteral("Знаци, записани с думи: ") + QString::fromUtf8(list) +
                   QLatin1Char('.');
        };
        // Letters in a row get a blank between their words, Δ before x gets one, and 2π gets one;
        // the middle dot keeps its code and so touches r directly.
        QTest::newRow("Greek letters in a row and apart")
            << QStringLiteral("αβγ δ; Δx = 2π·r")
            << QByteArray("alpha beta gamma delta; Delta x = 2 pi\xB7r")
            << words("α (alpha), β (beta), γ (gamma), δ (delta), Δ (Delta), π (pi)");
        // sqrt gets a blank before a letter or a digit but not before an opening bracket.
        QTest::newRow("a root before a letter, a digit, a bracket")
            << QStringLiteral("√z √2 √(x)") << QByteArray("sqrt z sqrt 2 sqrt(x)")
            << words("√ (sqrt)");
        QTest::newRow("a word after a letter, Cyrillic too")
            << QStringLiteral("aπ уα") << QByteArray("a pi \xF3 alpha")
            << words("π (pi), α (alpha)");
        // Where a blank or a bracket already stands beside the sign, no blank is added.
        QTest::newRow("a blank already there is not doubled")
            << QStringLiteral("π r, (π)") << QByteArray("pi r, (pi)") << words("π (pi)");
        // ∞ is spelled "oo" and told, with a blank after a digit; → and ² are notation, written as
        // before and not told.
        QTest::newRow("infinity is a word, arrows and powers are notation")
            << QStringLiteral("x→∞, x²y, a≤b, 2∞") << QByteArray("x->oo, x^2y, a<=b, 2 oo")
            << words("∞ (oo)");
        // With only notation signs the notice is empty, and nothingToTell must agree with that.
        QTest::newRow("notation alone tells nothing")
            << QStringLiteral("x²≥y³−1") << QByteArray("x^2>=y^3-1") << QString();
        // BEL between α and b is dropped, but the blank is still added, so the word does not touch
        // the letter; the controls' line comes first, ended by CR LF.
        QTest::newRow("a left-out control does not join a word to a letter")
            << (QStringLiteral("α") + QChar(7) + QStringLiteral("b")) << QByteArray("alpha b")
            << (QStringLiteral("Управляващи знаци, пропуснати във файла: BEL.\r\n") +
                words("α (alpha)"));
    }
    void signsAsWords()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        UnkeptCharacters unkept;
        QCOMPARE(toCp1251File(text, &unkept), bytes);
        QCOMPARE(unkeptText(unkept), told);
        QCOMPARE(unkept.nothingToTell(), told.isEmpty());
        // Every sign in these rows is either spelled or kept, so nothing may land on the replaced
        // list.
        QVERIFY(unkept.replaced.isEmpty());
    }

    // The list in a message: never longer than the screen, the rest counted.
    void unkeptTexts_data()
    {
        QTest::addColumn<int>("replaced");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<QString>("text");
        const QString instead = QStringLiteral("На тяхно място е записан знакът „?“.");
        // Replaced characters are joined by blanks, then CR LF, then the line saying "?" was
        // written in their place.
        QTest::newRow("two replaced") << 2 << 0 << (QStringLiteral("c0 c1\r\n") + instead);
        QTest::newRow("one control")
            << 0 << 1 << QStringLiteral("Управляващи знаци, пропуснати във файла: k0.");
        // At most twelve replaced characters are named; the thirteenth is only counted, in the
        // singular form for one.
        QTest::newRow("twelve named, one more counted")
            << 13 << 0
            << (QStringLiteral("c0 c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 c11 и още 1 знак\r\n") + instead);
        // With both lists the names are shared: ten replaced plus two controls make twelve, and
        // the other three controls are counted.
        QTest::newRow("both lists share the room")
            << 10 << 5
            << (QStringLiteral("c0 c1 c2 c3 c4 c5 c6 c7 c8 c9\r\n") + instead +
                QStringLiteral("\r\nУправляващи знаци, пропуснати във файла: k0, k1 и още 3 "
                               "знака."));
        // Controls still get one name when the replaced list is full: twelve replaced and one
        // control named, the other 40 - 12 = 28 and 2 - 1 = 1 counted.
        QTest::newRow("a full list still names one control")
            << 40 << 2
            << (QStringLiteral("c0 c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 c11 и още 28 знака\r\n") +
                instead +
                QStringLiteral("\r\nУправляващи знаци, пропуснати във файла: k0 и още 1 знак."));
    }
    void unkeptTexts()
    {
        QFETCH(int, replaced);
        QFETCH(int, leftOut);
        QFETCH(QString, text);
        UnkeptCharacters unkept;
        // Numbered entries make the joins, the cut-off and the counts visible in the expected
        // text.
        for (int i = 0; i < replaced; ++i)
            unkept.replaced << QStringLiteral("c%1").arg(i);
        for (int i = 0; i < leftOut; ++i)
            unkept.leftOut << QStringLiteral("k%1").arg(i);
        QCOMPARE(unkeptText(unkept), text);
    }

    // A firing takes the whole 100 ms steps passed since the last step taken; the rest waits
    // for the next firing, and the time before a start never counts.
    void stepClock()
    {
        qint64 now = 0;
        // The clock reads time from this lambda, so the test moves time by assigning to now; the
        // real source comes back with nullptr before the real clock is tried.
        setStepClockSource([&now] { return now; });
        StepClock clock;
        now = 5000; // before the start
        clock.start();
        // Each pair is a time and the steps take() must return then. At 5230 one step is taken and
        // the base moves to 5200, not 5230, so the 30 ms carry over; at 7345 (7345 - 5200) / 100 =
        // 21 steps, leaving the base at 7300, so 7400 gives 1 and 7499 none.
        const QList<QPair<qint64, int>> firings = {
            {5000, 0},  {5099, 0}, {5100, 1}, {5199, 0}, {5230, 1}, // on time, a little late
            {7345, 21}, {7400, 1}, {7499, 0}, {7500, 1},            // a long stall made up
        };
        for (const auto &[at, steps] : firings) {
            now = at;
            // The time is the failure message, so a failing row in the loop names its firing.
            QVERIFY2(clock.take() == steps, qPrintable(QString::number(at)));
        }
        now = 9000; // stopped at 7500, started again at 9000: the pause does not count
        // start() sets the base to the current time, so the 1500 ms between 7500 and 9000 give
        // nothing, and 9150 gives one step.
        clock.start();
        now = 9150;
        QCOMPARE(clock.take(), 1);
        setStepClockSource(nullptr);
        // The monotonic clock: nothing passes between a start and a firing at once.
        StepClock real;
        real.start();
        // The bound allows one step in case a 100 ms boundary passes between the two calls.
        QVERIFY(real.take() <= 1);
    }

    void colours()
    {
        // rgbValue keeps red in the low byte, green in the next and blue in the third: green 128
        // is 128 × 256 = 32768, grey 128 is 128 + 32768 + 8388608 = 8421504.
        QCOMPARE(rgbValue(128, 0, 0), 128);
        QCOMPARE(rgbValue(0, 128, 0), 32768);
        QCOMPARE(rgbValue(128, 128, 128), 8421504);
        QCOMPARE(toQColor(rgbValue(202, 202, 205)), QColor(202, 202, 205));
        // Green 192 alone packs to 192 × 256 = 49152.
        QCOMPARE(fromQColor(QColor(0, 192, 0)), 49152);
        // System colours are negative references resolved against a palette; kWindowTextColour
        // resolves to the palette's active Text colour, as the last check shows.
        QVERIFY(isSystemColour(kWindowTextColour));
        QVERIFY(kWindowTextColour < 0);
        // 16777215 has all three bytes full, an ordinary colour and not a reference.
        QVERIFY(!isSystemColour(16777215));
        QPalette palette;
        palette.setColor(QPalette::Active, QPalette::Text, QColor(1, 2, 3));
        QCOMPARE(toQColor(kWindowTextColour, palette), QColor(1, 2, 3));
    }

    void controlKeepsColourReference()
    {
        QLabel label;
        setTextColour(&label, kWindowTextColour);
        setBackground(&label, rgbValue(0, 128, 0));
        // The widget gives back the value it was given, so a system reference stays a reference,
        // while its palette holds the resolved colour.
        QCOMPARE(textColourValue(&label), kWindowTextColour);
        QCOMPARE(backgroundValue(&label), 32768);
        QCOMPARE(label.palette().color(QPalette::Window), QColor(0, 128, 0));
    }

    void transparentControlStaysTransparent()
    {
        QLabel overlay;
        // Transparency set first must survive a later setBackground.
        setTransparent(&overlay);
        setBackground(&overlay, rgbValue(0, 128, 0));
        QCOMPARE(backgroundValue(&overlay), 32768); // the value is kept
        QVERIFY(!overlay.autoFillBackground());     // but nothing is painted
    }

    void driveTypes_data()
    {
        // Each row maps a file system magic number, named by the row, to a drive kind.
        QTest::addColumn<qulonglong>("magic");
        QTest::addColumn<int>("type");
        QTest::newRow("ext4") << 0xEF53ull << int(DriveFixed);
        QTest::newRow("overlay") << 0x794C7630ull << int(DriveFixed);
        QTest::newRow("btrfs") << 0x9123683Eull << int(DriveFixed);
        QTest::newRow("vfat") << 0x4D44ull << int(DriveRemovable);
        QTest::newRow("exfat") << 0x2011BAB0ull << int(DriveRemovable);
        QTest::newRow("nfs") << 0x6969ull << int(DriveNetwork);
        QTest::newRow("cifs") << 0xFF534D42ull << int(DriveNetwork);
        QTest::newRow("smb2") << 0xFE534D42ull << int(DriveNetwork);
        QTest::newRow("iso9660") << 0x9660ull << int(DriveCdRom);
        QTest::newRow("udf") << 0x15013346ull << int(DriveCdRom);
        QTest::newRow("tmpfs") << 0x01021994ull << int(DriveRamDisk);
        QTest::newRow("ramfs") << 0x858458F6ull << int(DriveRamDisk);
        QTest::newRow("unknown") << 0x12345678ull << int(DriveUndetermined);
        // The FUSE magic alone decides nothing; such mounts are judged by what backs them, as
        // driveTypeOfMount below does.
        QTest::newRow("FUSE: by what backs the mount") << 0x65735546ull << int(DriveUndetermined);
    }
    void driveTypes()
    {
        QFETCH(qulonglong, magic);
        QFETCH(int, type);
        QCOMPARE(int(driveTypeFromFileSystem(magic)), type);
        // Only fixed and removable drives count as writable; network, CD, RAM disk and
        // undetermined ones do not.
        QCOMPARE(writableDrive(DriveType(type)), type == DriveFixed || type == DriveRemovable);
    }

    void mountInfo()
    {
        // Optional fields before "-", escaped blanks, and lines that do not parse.
        const QByteArray text =
            "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
            "61 22 0:52 / /home/ana/Lesson\\040files rw shared:30 master:2 - fuse.sshfs "
            "ana@school:/lessons rw,user_id=0\n"
            "garbage line\n"
            "70 22 8:17 / /media/USB\\134stick rw - vfat /dev/sdb1 rw\n"
            "71 22 x:1 / /bad rw - ext4 /dev/x rw\n"
            "72 22 0:60 / /mnt/no-type rw -\n"
            "73 22 0:61 /sub /home/ana rw - ecryptfs /home/.ecryptfs/ana/.Private rw\n";
        const QList<MountEntry> mounts = parseMountInfo(text);
        // Seven lines give four entries: one optional field before "-", two on the sshfs line,
        // \040 for a blank and \134 for a backslash; the garbage line, the non-numeric major x:1
        // and the line with nothing after "-" are dropped.
        QCOMPARE(mounts.size(), 4);
        // An entry holds major, minor, mount point, file system type and source; on the ecryptfs
        // line the root field /sub is not taken as the mount point.
        QCOMPARE(mounts[0], (MountEntry{254, 0, "/", "ext4", "/dev/vda"}));
        QCOMPARE(mounts[1], (MountEntry{0, 52, "/home/ana/Lesson files", "fuse.sshfs",
                                        "ana@school:/lessons"}));
        QCOMPARE(mounts[2], (MountEntry{8, 17, "/media/USB\\stick", "vfat", "/dev/sdb1"}));
        QCOMPARE(mounts[3],
                 (MountEntry{0, 61, "/home/ana", "ecryptfs", "/home/.ecryptfs/ana/.Private"}));
        // Empty input gives an empty list.
        QVERIFY(parseMountInfo(QByteArray()).isEmpty());
    }

    // A file system the table does not know, decided by what backs its mount.
    void driveTypeOfMounts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("block"); // what /sys says of the mount's device numbers
        // The trailing underscore keeps this column apart from the file system type column above.
        QTest::addColumn<int>("type_");
        const int none = int(BlockDevice::None), fixed = int(BlockDevice::Fixed),
                  removable = int(BlockDevice::Removable);
        // An unknown disk file system on a device that /sys reports as fixed or removable takes
        // that kind; the answer comes from the device numbers, not from the source path.
        QTest::newRow("new disk file system") << "bcachefs"
                                              << "/dev/nvme0n1p3" << fixed << int(DriveFixed);
        QTest::newRow("on a removable disk") << "f2fs2"
                                             << "/dev/sdb1" << removable << int(DriveRemovable);
        QTest::newRow("fuseblk (ntfs-3g)") << "fuseblk"
                                           << "/dev/sda2" << fixed << int(DriveFixed);
        QTest::newRow("fuseblk on a stick") << "fuseblk"
                                            << "/dev/sdc1" << removable << int(DriveRemovable);
        // With no block device behind it, a mount is judged a network drive by a FUSE or network
        // type name or by a source such as host:/path, //server/share or a URL.
        QTest::newRow("sshfs") << "fuse.sshfs"
                               << "ana@school:/lessons" << none << int(DriveNetwork);
        QTest::newRow("davfs") << "davfs"
                               << "https://school.example/dav" << none << int(DriveNetwork);
        QTest::newRow("davfs2 over FUSE") << "fuse.davfs2"
                                          << "none" << none << int(DriveNetwork);
        QTest::newRow("rclone") << "fuse.rclone"
                                << "remote" << none << int(DriveNetwork);
        QTest::newRow("nfs4") << "nfs4"
                              << "server:/export" << none << int(DriveNetwork);
        QTest::newRow("unknown FUSE with a remote source")
            << "fuse.newfs"
            << "host:/share" << none << int(DriveNetwork);
        QTest::newRow("a share's name") << "smbnew"
                                        << "//server/share" << none << int(DriveNetwork);
        QTest::newRow("stacked on a folder (encrypted home)")
            << "ecryptfs"
            << "/home/.ecryptfs/ana/.Private" << none << int(DriveRamDisk);
        // Neither a known type, a device nor a remote source: the kind stays undetermined, also
        // when the device is gone or the source is empty.
        QTest::newRow("nothing behind it") << "fuse.portal"
                                           << "portal" << none << int(DriveUndetermined);
        QTest::newRow("a device that is gone") << "newfs"
                                               << "/dev/sdz9" << none << int(DriveUndetermined);
        QTest::newRow("no source") << "newfs"
                                   << "" << none << int(DriveUndetermined);
    }
    void driveTypeOfMounts()
    {
        QFETCH(QString, type);
        QFETCH(QString, source);
        QFETCH(int, block);
        QFETCH(int, type_);
        // Every row uses device numbers 8:1, the only pair the block probe below answers with the
        // row's value.
        const MountEntry mount{8, 1, QStringLiteral("/mnt/x"), type, source};
        QStringList folders;
        const DriveType found = driveTypeOfMount(
            mount,
            [&](unsigned major, unsigned minor) {
                return major == 8 && minor == 1 ? BlockDevice(block) : BlockDevice::None;
            },
            // The folder's own type; RAM disk here, so that the answer shows it was asked.
            [&](const QString &folder) {
                folders.append(folder);
                return DriveRamDisk;
            });
        QCOMPARE(int(found), type_);
        // Only the ecryptfs row may ask about the folder behind it; every other row must decide
        // without that call.
        QCOMPARE(folders.isEmpty(), type != QLatin1String("ecryptfs"));
    }

    void driveProbeSeam()
    {
        // The probe overrides driveTypeOf for any path; with nullptr the real lookup returns, and
        // a path that does not exist gives undetermined.
        setDriveTypeProbe([](const QString &) { return DriveCdRom; });
        QCOMPARE(driveTypeOf(QStringLiteral(".")), DriveCdRom);
        setDriveTypeProbe(nullptr);
        QVERIFY(driveTypeOf(QStringLiteral("/nonexistent/dir")) == DriveUndetermined);
    }

    void twipsAndPixels()
    {
        // 1440 twips make an inch, so pixels = twips × dpi / 1440: 11880 at 96 dpi is 792 and at
        // 192 dpi 1584, and 15 twips is 1 pixel at 96; toTwips goes back, 96 pixels at 144 dpi
        // being 960.
        QCOMPARE(toPixels(1440, 96), 96);
        QCOMPARE(toPixels(11880, 96), 792);
        QCOMPARE(toPixels(15, 96), 1);
        QCOMPARE(toPixels(11880, 192), 1584);
        QCOMPARE(toTwips(792, 96), 11880.0f);
        QCOMPARE(toTwips(96, 144), 960.0f);
    }

    void lineBreaks()
    {
        // A lone LF becomes CR LF, while an existing CR LF and a lone CR stay as they are, so no
        // CR is ever doubled.
        QCOMPARE(toCrLf("a\nb\r\nc\n"), QString("a\r\nb\r\nc\r\n"));
        QCOMPARE(toCrLf("\n\n"), QString("\r\n\r\n"));
        QCOMPARE(toCrLf("a\rb"), QString("a\rb"));
        // In "\r\r\n" the first CR is alone and stays, and the pair after it is already CR LF.
        QCOMPARE(toCrLf("\nx\r\r\n"), QString("\r\nx\r\r\n"));
        QCOMPARE(toCrLf(""), QString(""));
        // displayText goes the other way, turning CR LF into LF for showing.
        QCOMPARE(displayText("\r\nline 1\r\nline 2"), QString("\nline 1\nline 2"));
        // What a pupil types comes back with CR LF, whatever the field keeps inside.
        QPlainTextEdit field;
        field.setPlainText("x > 0\nда");
        QTest::keyClick(&field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Return);
        field.insertPlainText("не");
        // The field joins its own paragraphs internally, yet fieldText returns CR LF both between
        // the loaded lines and after the typed Return.
        QCOMPARE(fieldText(&field), QString("x > 0\r\nда\r\nне"));
    }

    // A fixed tooltip is heard with its typing slips corrected; the tooltip shown stays as it is.
    void heardTooltips_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("heard");
        // In the heard text a split word is joined again, a doubled word dropped, a misspelt word
        // fixed, doubled blanks made single and the ends trimmed.
        QTest::newRow("slider") << "Промяна на стойн остта на червената съставка "
                                << "Промяна на стойността на червената съставка";
        QTest::newRow("type view") << "  Описва във във взъходящ ред типа решение  на задачите "
                                   << "Описва във възходящ ред типа решение на задачите";
        QTest::newRow("no slip") << " Тема на урока"
                                 << "Тема на урока";
    }
    void heardTooltips()
    {
        QFETCH(QString, tip);
        QFETCH(QString, heard);
        QCOMPARE(heardText(tip), heard);
        QWidget w;
        // nameControl keeps the tooltip exactly as given and puts the corrected text in the
        // accessible description.
        nameControl(&w, QStringLiteral("w"), QStringLiteral("Име"), tip);
        QCOMPARE(w.toolTip(), tip);
        QCOMPARE(w.accessibleDescription(), heard);
    }

    void captionsKeepAmpersand()
    {
        QAction action;
        const QString stored = QStringLiteral("Използвана литература & Internet site");
        setCaption(&action, stored);
        // A single & in an action's text marks a mnemonic, so setCaption doubles it to show a
        // literal ampersand, and caption() undoes that to return the stored text.
        QCOMPARE(action.text(), QStringLiteral("Използвана литература && Internet site"));
        QCOMPARE(caption(&action), stored);
    }

    void failureReasons_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        // EACCES and EPERM share one reason; other errors, and 0, fall back to the system text
        // passed in.
        QTest::newRow("full disk") << ENOSPC << QStringLiteral("дискът е пълен");
        QTest::newRow("no permission")
            << EACCES << QStringLiteral("няма право на запис в тази папка или в този файл");
        QTest::newRow("not permitted")
            << EPERM << QStringLiteral("няма право на запис в тази папка или в този файл");
        QTest::newRow("read-only disk") << EROFS << QStringLiteral("дискът е само за четене");
        QTest::newRow("folder in the file's place")
            << EISDIR << QStringLiteral("на мястото на файла има папка със същото име");
        QTest::newRow("anything else: the system's text") << EIO << QStringLiteral("system text");
        QTest::newRow("no number: the system's text") << 0 << QStringLiteral("system text");
    }
    void failureReasons()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QCOMPARE(failureReason(error, QStringLiteral("system text")), reason);
    }

    // Real failures of a whole-file write, each with its reason; the earlier file stays.
    void writeFailures_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder in the file's place")
            << "folder" << QStringLiteral("на мястото на файла има папка със същото име");
        QTest::newRow("read-only folder")
            << "chmod" << QStringLiteral("няма право на запис в тази папка или в този файл");
        QTest::newRow("file size limit")
            << "fsize" << QStringLiteral("файлът е по-голям, отколкото е позволено");
        // Opening a pipe would wait for a writer without end.
        QTest::newRow("a pipe in the file's place")
            << "fifo"
            << QStringLiteral("на мястото на файла има специален файл (канал или устройство), а не "
                              "обикновен файл");
    }
    void writeFailures()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        if (how == QLatin1String("chmod") && geteuid() == 0)
            QSKIP("running as root, where folder permissions do not stop writes");
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("F.TXT"));
        // A first write puts "earlier" in place, so each failure can be shown to leave it
        // untouched.
        QVERIFY(writeWholeFile(name, "earlier"));
        // The old file size limit is saved before any branch, so it can be set back whichever
        // branch ran.
        rlimit oldLimit{};
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        if (how == QLatin1String("folder")) {
            QVERIFY(QFile::remove(name));
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("F.TXT")));
        } else if (how == QLatin1String("fifo")) {
            QVERIFY(QFile::remove(name));
            QVERIFY(::mkfifo(QFile::encodeName(name).constData(), 0600) == 0);
        } else if (how == QLatin1String("chmod")) {
            // Read and execute only: the folder can be entered but nothing can be created in it.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        } else {
            rlimit small = oldLimit;
            // A 4-byte soft limit, below the 13 bytes of "a longer text".
            small.rlim_cur = 4;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        QString error;
        const bool written = writeWholeFile(name, "a longer text", &error);
        // Limit and permissions are put back before any check, because a failing QVERIFY returns
        // at once and QTemporaryDir must still be able to remove the folder.
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(error, reason);
        if (how == QLatin1String("fifo")) {
            // The pipe must still be there and still be the only entry: no temporary or backup
            // file may stay beside it.
            QVERIFY(QFileInfo(name).exists() && !QFileInfo(name).isFile());
            QCOMPARE(QDir(dir.path())
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("F.TXT")});
        } else if (how != QLatin1String("folder")) {
            // For the permission and size rows the earlier bytes must be intact; in the folder row
            // there is no file to read.
            QFile f(name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("earlier"));
        }
    }

    // A name that is a symbolic link: the link becomes a regular file with the new bytes, and
    // what it pointed to (a file outside the folder, or nothing) stays byte for byte and mode
    // for mode.
    void writeReplacesLinkNotTarget_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a read-only file elsewhere") << false;
        QTest::newRow("dangling link") << true;
    }
    void writeReplacesLinkNotTarget()
    {
        QFETCH(bool, dangling);
        QTemporaryDir lesson;
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("owned.txt"));
        if (!dangling) {
            QFile f(outside);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("someone else's");
            f.close();
            // The target is made read-only, and its bytes and mode are checked again at the end.
            QVERIFY(::chmod(QFile::encodeName(outside).constData(), 0444) == 0);
        }
        const QString name = lesson.filePath(QStringLiteral("KAVRI4_01.TXT"));
        // name becomes a symbolic link to outside, which in the dangling row does not exist.
        QVERIFY(QFile::link(outside, name));

        QString error;
        QVERIFY2(writeWholeFile(name, "the answer", &error), qPrintable(error));

        const QFileInfo written(name);
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("the answer"));
        if (dangling) {
            QVERIFY(!QFileInfo::exists(outside));
        } else {
            QFile target(outside);
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), QByteArray("someone else's"));
            struct stat mode
            {
            };
            QVERIFY(::stat(QFile::encodeName(outside).constData(), &mode) == 0);
            // 07777 keeps the permission bits and drops the file type bits of st_mode.
            QCOMPARE(mode.st_mode & 07777, mode_t(0444));
        }
        // Nothing but the file itself is left in the folder.
        QCOMPARE(
            QDir(lesson.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("KAVRI4_01.TXT")});
    }

    // The lesson folder deleted while the program runs in it: the write fails and says why.
    void writeInDeletedFolder()
    {
        const QString before = QDir::currentPath();
        QString error;
        bool written = true;
        {
            QTemporaryDir gone;
            QVERIFY(QDir::setCurrent(gone.path()));
            // The folder is removed while it is still the current directory, so the relative name
            // points into a directory that no longer exists.
            QVERIFY(gone.remove());
            written = writeWholeFile(QStringLiteral("OTCHET.TXT"), "report", &error);
        }
        // The working directory is restored before the checks, so a failure does not leave later
        // tests in a removed folder.
        QVERIFY(QDir::setCurrent(before));
        QVERIFY(!written);
        QCOMPARE(error, QStringLiteral("папката, в която се записва, вече не съществува"));
    }

    // The lesson folder deleted and made again at its path: writes go to the new folder.
    void writeInRemadeFolder()
    {
        const QString before = QDir::currentPath();
        QTemporaryDir parent;
        const QString path = parent.filePath(QStringLiteral("lesson"));
        QVERIFY(QDir().mkdir(path));
        // The writer is told the folder's path; after the folder is removed and made again, the
        // current directory still refers to the removed one, yet the second write must land in the
        // new folder.
        setLessonFolder(path);
        QVERIFY(QDir::setCurrent(path));
        QVERIFY(QDir(path).removeRecursively());
        QString error;
        // With the folder missing, the write fails.
        QVERIFY(!writeWholeFile(QStringLiteral("OTCHET.TXT"), "gone", &error));
        QVERIFY(QDir().mkdir(path));
        const bool written = writeWholeFile(QStringLiteral("OTCHET.TXT"), "report", &error);
        QVERIFY(QDir::setCurrent(before));
        // Cleared, so later tests do not write into this folder.
        setLessonFolder(QString());
        QVERIFY2(written, qPrintable(error));
        QFile f(QDir(path).filePath(QStringLiteral("OTCHET.TXT")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("report"));
    }

    // The box of a failed step on the way out: Enter tries again, Esc goes back to the lesson,
    // and only the button "Изход без отчета" leaves.
    void retryReturnLeaveBox_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        // Enter gives Retry, Esc gives Return, and only the button gives Leave.
        QTest::newRow("Enter") << "enter" << int(Answer::Retry);
        QTest::newRow("Esc") << "esc" << int(Answer::Return);
        QTest::newRow("leave button") << "leave" << int(Answer::Leave);
    }
    void retryReturnLeaveBox()
    {
        QFETCH(QString, press);
        QFETCH(int, answer);
        Message m;
        m.title = QStringLiteral("Електронен урок");
        m.text = QStringLiteral("a\r\nb");
        m.buttons = Buttons::RetryReturnLeave;
        QStringList captions;
        // ask() runs a modal loop and does not return until the box closes, so the key presses are
        // queued on a zero timer that fires inside that loop and finds the box as the active modal
        // widget.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton *b : box->buttons())
                captions.append(b->text());
            if (press == QLatin1String("enter")) {
                QTest::keyClick(box, Qt::Key_Return);
            } else if (press == QLatin1String("esc")) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                for (QAbstractButton *b : box->buttons()) {
                    // The button is found by its caption, mnemonic & included.
                    if (b->text() == QStringLiteral("&Изход без отчета")) b->click();
                }
            }
        });
        MessageBoxPrompt prompt;
        QCOMPARE(int(prompt.ask(nullptr, m)), answer);
        // Sorted, so the check is about the three captions and not the order the box lays them out
        // in.
        captions.sort();
        QCOMPARE(captions, (QStringList{QStringLiteral("&Изход без отчета"),
                                        QStringLiteral("&Обратно към урока"),
                                        QStringLiteral("&Опитай отново")}));
    }
};

// Creates the application object the widgets need and runs every slot of TestUi.
QTEST_MAIN(TestUi)
#include "test_ui.moc"
