// The configuration file and the lesson window's messages.

#include "config/configformat.h"
#include "config/messages.h"
#include "config/reader.h"
#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "scriptedprompt.h"
#include "tempcwd.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace zorvik;
using namespace zorvik::config;
using zorvik::testing::ScriptedPrompt;
using zorvik::testing::TempCwd;

// Registering ui::Buttons and ui::Icon as metatypes lets them serve as QTest data columns and be
// read back with QFETCH in messages().
Q_DECLARE_METATYPE(zorvik::ui::Buttons)
Q_DECLARE_METATYPE(zorvik::ui::Icon)

namespace {

// The switches that the lesson reads: 1, 3..26 and 31.
QList<int> switchesRead()
{
    // Starts with switch 1, skips switch 2, adds 3 to 26 and ends with 31, 26 numbers in all. The
    // failure tests loop over them to show that every switch the lesson reads still reads 0 after
    // a refused file.
    QList<int> out{1};
    for (int n = 3; n <= 26; ++n)
        out << n;
    out << 31;
    return out;
}

// Expected text for message code 1, which a missing file and a file with the wrong lesson name
// both show: four lines joined by CRLF, the first being the code itself, with the trailing blanks
// kept as part of the text.
const QString kMessage1 = QStringLiteral(
    "1\r\nЛипсва съответстващ конфигурационен файл  \r\nМоля, копирайте изпълнимия и "
    "коректния конфигурационен файл\r\nв основната директория на урока ");
// Expected text for message code 3, shown for a file of the wrong length and for a damaged or
// unreadable one; its third line ends in a blank, which messageLines() checks.
const QString kMessage3 = QStringLiteral(
    "3\r\nИзползваният конфигурационния файл е некоректен!\r\nКодът на несъответствие е: "
    "\r\nМоля, минете през режим Настройка.");

// A sound file for the built-in lesson: name KAVRI4, every switch off, keep 35, offer 15,
// every value 0, version 0, date 0. Tests change what they look at.
Records lessonRecords(const QString &name = QStringLiteral("KAVRI4"))
{
    // Value-initialising zeroes every record, so only the counts and the name differ from zero.
    // Index 0 is record 1, whose count 35 is the number of tasks kept; index 1 is record 2, whose
    // count 15 is the number offered.
    Records r{};
    r[0].count = 35;
    r[1].count = 15;
    // Record 4, at index 3, carries the lesson name that the reader compares with the lesson's
    // own.
    encodeName(r[3], name);
    return r;
}

// Relative names land in the working folder that init() set up for this row, and the default name
// is the one the built-in lesson looks for; Truncate makes a second write in the same row replace
// the file rather than extend it.
void writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("KAVRI4.ZFG"))
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The stores a configuration file may change, to see that nothing changed.
struct Snapshot
{
    // One field per store a file may change: the switch list, the first catalogue list, the delay,
    // limit, reading-time and level lists at wremena indexes 0, 1, 2 and 4, and the service list
    // listUr3; wremena[3] is not captured.
    QStringList switches, catalogue, delays, limits, reading, levels, service;
    explicit Snapshot(const content::LessonState &s)
        : switches(s.switchList), catalogue(s.uslowieL[0]), delays(s.wremena[0]),
          limits(s.wremena[1]), reading(s.wremena[2]), levels(s.wremena[4]), service(s.listUr3)
    {
    }
    // The defaulted comparison checks all seven lists member by member, so a test can show with
    // one QVERIFY that a refused file changed nothing.
    bool operator==(const Snapshot &) const = default;
};

} // namespace

// Covers the message catalogue, the record format, finding the file by name and applying it to a
// LessonState; readConfiguration() goes through the prompt, while applyConfiguration() is given
// the bytes directly.
class TestConfig : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempCwd> m_cwd;

  private slots:
    // QTest calls init() before every test function and every data row, so each row begins with
    // its own TempCwd and files written by one row do not reach the next.
    void init() { m_cwd = std::make_unique<TempCwd>(); }
    // Resetting after each row ends that row's TempCwd before the next init() makes another.
    void cleanup() { m_cwd.reset(); }

    // --- the message catalogue ---

    void messages_data()
    {
        // One row per message code: the text, the button set, the index of the default button and
        // the icon that lessonMessage() must return.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<ui::Buttons>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<ui::Icon>("icon");
        // Codes 1 and 3 share the Ok button, default index 2 and the critical icon; the exit
        // question at code 2 asks Yes or No with no icon.
        QTest::newRow("1 missing file")
            << 1 << kMessage1 << ui::Buttons::Ok << 2 << ui::Icon::Critical;
        QTest::newRow("2 exit") << 2 << QStringLiteral("Желаете ли изход от урока?")
                                << ui::Buttons::YesNo << 2 << ui::Icon::None;
        QTest::newRow("3 wrong file")
            << 3 << kMessage3 << ui::Buttons::Ok << 2 << ui::Icon::Critical;
        // Codes without a message, below, between and above the known ones, still give a Message:
        // empty text, Ok, default index 1 and no icon.
        QTest::newRow("0 unknown") << 0 << QString() << ui::Buttons::Ok << 1 << ui::Icon::None;
        QTest::newRow("4 unknown") << 4 << QString() << ui::Buttons::Ok << 1 << ui::Icon::None;
        QTest::newRow("255 unknown") << 255 << QString() << ui::Buttons::Ok << 1 << ui::Icon::None;
    }
    void messages()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(ui::Buttons, buttons);
        QFETCH(int, defaultButton);
        QFETCH(ui::Icon, icon);
        // Every code, known or unknown, must carry the same window title, and no text may end in a
        // line break.
        const ui::Message m = lessonMessage(code);
        QCOMPARE(m.title, QStringLiteral("Електронен урок"));
        QCOMPARE(m.text, text);
        QCOMPARE(m.buttons, buttons);
        QCOMPARE(m.defaultButton, defaultButton);
        QCOMPARE(m.icon, icon);
        QVERIFY(!m.text.endsWith(QLatin1String("\r\n")));
    }

    // Splitting codes 1 and 3 on CRLF yields exactly four lines, the first being the code written
    // as a number, so the code shows as the message's opening line.
    void messageLines()
    {
        for (int code : {1, 3}) {
            const QStringList lines = lessonMessage(code).text.split(QStringLiteral("\r\n"));
            QCOMPARE(lines.size(), 4);
            QCOMPARE(lines.first(), QString::number(code));
        }
        // The blanks at the ends of lines belong to the text.
        QVERIFY(lessonMessage(1)
                    .text.split(QStringLiteral("\r\n"))
                    .at(1)
                    .endsWith(QStringLiteral("файл  ")));
        // The last line keeps its trailing blank too, which trimming the text would lose.
        QVERIFY(lessonMessage(1).text.endsWith(QStringLiteral("урока ")));
        QVERIFY(lessonMessage(3)
                    .text.split(QStringLiteral("\r\n"))
                    .at(2)
                    .endsWith(QStringLiteral("е: ")));
    }

    // Only a Yes to the exit question at code 2 gives the word "Yes"; a No there, or Ok to any
    // other code including an unknown one, gives "No".
    void answers_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("word");
        QTest::newRow("exit yes") << 2 << int(ui::Answer::Yes) << "Yes";
        QTest::newRow("exit no") << 2 << int(ui::Answer::No) << "No";
        QTest::newRow("missing ok") << 1 << int(ui::Answer::Ok) << "No";
        QTest::newRow("wrong ok") << 3 << int(ui::Answer::Ok) << "No";
        QTest::newRow("unknown ok") << 9 << int(ui::Answer::Ok) << "No";
    }
    void answers()
    {
        QFETCH(int, code);
        QFETCH(int, answer);
        QFETCH(QString, word);
        // The answer is queued before the call; Greska_Otgowor1 must show exactly one message
        // through the prompt, the same one lessonMessage() builds for the code, and turn the
        // answer into the word.
        ScriptedPrompt prompt;
        prompt.answer(ui::Answer(answer));
        QCOMPARE(Greska_Otgowor1(code), word);
        QCOMPARE(prompt.seen().size(), 1);
        const ui::Message &seen = prompt.seen().first();
        const ui::Message expected = lessonMessage(code);
        QCOMPARE(seen.title, expected.title);
        QCOMPARE(seen.text, expected.text);
        QCOMPARE(seen.buttons, expected.buttons);
        QCOMPARE(seen.defaultButton, expected.defaultButton);
        QCOMPARE(seen.icon, expected.icon);
    }

    // --- the record format ---

    void recordLayout()
    {
        // A record is laid out as 40 little-endian 16-bit values at offsets 0 to 79, the 32-bit
        // count at 80 to 83, the text length at 84 and up to 15 text bytes from 85. For example
        // -13 is 0xFFF3, stored as F3 then FF, and value 39 = 0x1234 sits at 78 and 79 as 34 then
        // 12.
        Record r;
        r.values[0] = 1;
        r.values[1] = -13;
        r.values[39] = 0x1234;
        r.count = 20261213;
        QVERIFY(encodeName(r, QStringLiteral("KAVRI4")));
        const QByteArray b = encodeRecord(r);
        QCOMPARE(b.size(), kRecordSize);
        QCOMPARE(quint8(b[0]), quint8(1));
        QCOMPARE(quint8(b[1]), quint8(0));
        QCOMPARE(quint8(b[2]), quint8(0xF3)); // -13 little-endian
        QCOMPARE(quint8(b[3]), quint8(0xFF));
        QCOMPARE(quint8(b[78]), quint8(0x34));
        QCOMPARE(quint8(b[79]), quint8(0x12));
        // The top byte is widened to 32 bits before shifting by 24 so it cannot move into the sign
        // bit of an int; the three lower bytes fit as they are.
        const quint32 n =
            quint8(b[80]) | quint8(b[81]) << 8 | quint8(b[82]) << 16 | quint32(quint8(b[83])) << 24;
        QCOMPARE(n, quint32(20261213));
        QCOMPARE(quint8(b[84]), quint8(6));
        const QByteArray plain("KAVRI4");
        // Each name byte is stored XOR the key for its 1-based position, so byte 85 uses
        // scrambleKey(1).
        for (int i = 0; i < 6; ++i)
            QCOMPARE(quint8(b[85 + i]), quint8(quint8(plain[i]) ^ scrambleKey(i + 1)));
        // With six characters used, the nine text bytes after the name stay zero rather than
        // holding scrambled filler.
        for (int i = 91; i < 100; ++i)
            QCOMPARE(quint8(b[i]), quint8(0));
        // Decoding the encoded bytes gives back an equal record and the same name, so the format
        // loses nothing on a round trip.
        QCOMPARE(decodeRecord(b), std::optional<Record>(r));
        QCOMPARE(decodeName(r), QStringLiteral("KAVRI4"));
    }

    void scrambleKeys()
    {
        // A modulus of at most 255 keeps every key, which is always below the modulus, inside one
        // byte.
        QVERIFY(kScrambleModulus <= 255);
        // The key for position i is (i + kScrambleAddend) modulo kScrambleModulus, checked for
        // each of the kTextCapacity positions.
        for (int i = 1; i <= kTextCapacity; ++i)
            QCOMPARE(int(scrambleKey(i)), (i + kScrambleAddend) % kScrambleModulus);
    }

    // A name fits when it has at most 15 characters and each has a one-byte code: Latin, Cyrillic,
    // the empty name and the euro sign fit; 16 letters do not, nor does ö.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fits");
        QTest::newRow("latin") << "KAVRI4" << true;
        QTest::newRow("cyrillic") << "ЗОРВИК урок" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("15 characters") << "ABCDEFGHIJKLMNO" << true;
        QTest::newRow("16 characters") << "ABCDEFGHIJKLMNOP" << false;
        QTest::newRow("no code") << "Zörvik" << false;
        QTest::newRow("euro has a code") << "€1" << true;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, fits);
        Record r;
        // A length of 3 is set first so a refused name can be seen to leave the record as it was,
        // while the reason string must be filled in.
        r.textLength = 3;
        QString why;
        QCOMPARE(encodeName(r, name, &why), fits);
        if (fits) {
            QCOMPARE(decodeName(r), name);
        } else {
            QVERIFY(!why.isEmpty());
            QCOMPARE(r.textLength, quint8(3)); // unchanged
        }
    }

    // Records must be exactly 100 bytes and a file exactly 600, six records: one byte more or
    // less, or no bytes at all, is refused, while 600 zero bytes decode.
    void sizes()
    {
        QVERIFY(!decodeRecord(QByteArray(99, '\0')));
        QVERIFY(!decodeRecord(QByteArray(101, '\0')));
        QVERIFY(!decodeFile(QByteArray(599, '\0')));
        QVERIFY(!decodeFile(QByteArray(601, '\0')));
        QVERIFY(!decodeFile(QByteArray()));
        QVERIFY(decodeFile(QByteArray(600, '\0')));
        const Records r = lessonRecords();
        // An encoded file has kFileSize bytes and decodes back to the same records.
        QCOMPARE(encodeFile(r).size(), kFileSize);
        QCOMPARE(decodeFile(encodeFile(r)), std::optional<Records>(r));
    }

    // A stored length above the capacity, here 200, is read as kTextCapacity characters, so
    // decodeName never reads beyond the text bytes.
    void longLengthIsReadAsFifteen()
    {
        Record r;
        r.textLength = 200;
        r.text.fill(0);
        QCOMPARE(decodeName(r).size(), kTextCapacity);
    }

    // --- reading the file ---

    void reportFileStatus()
    {
        // ReportFileStatus gives 1 only for an existing file: 0 before the file is written, 0 for
        // a folder with a matching name and 0 for an empty name.
        QCOMPARE(ReportFileStatus(QStringLiteral("KAVRI4.ZFG")), 0);
        writeFile("x");
        QCOMPARE(ReportFileStatus(QStringLiteral("KAVRI4.ZFG")), 1);
        QVERIFY(QDir().mkdir(QStringLiteral("folder.ZFG")));
        QCOMPARE(ReportFileStatus(QStringLiteral("folder.ZFG")), 0);
        QCOMPARE(ReportFileStatus(QString()), 0);
    }

    // The file is found whatever the letter case of its name; an exact name wins.
    void fileNameLetterCase_data()
    {
        // Each row lists the files and folders to create and the name findConfigFile must pick for
        // KAVRI4.ZFG.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << QStringList{"KAVRI4.ZFG"} << QStringList{} << "KAVRI4.ZFG";
        QTest::newRow("lower case") << QStringList{"kavri4.zfg"} << QStringList{} << "kavri4.zfg";
        QTest::newRow("mixed case") << QStringList{"Kavri4.ZFG"} << QStringList{} << "Kavri4.ZFG";
        QTest::newRow("exact wins") << QStringList{"kavri4.zfg", "KAVRI4.ZFG", "Kavri4.Zfg"}
                                    << QStringList{} << "KAVRI4.ZFG";
        // When no name matches exactly, the first in name order wins: 'K' (0x4B) sorts before 'k'
        // (0x6B), so Kavri4.ZFG beats kavri4.zfg.
        QTest::newRow("several, none exact: the first by name")
            << QStringList{"kavri4.zfg", "Kavri4.ZFG"} << QStringList{} << "Kavri4.ZFG";
        QTest::newRow("a folder is not the file")
            << QStringList{"kavri4.ZFG"} << QStringList{"KAVRI4.zfg"} << "kavri4.ZFG";
        // When nothing matches, the asked-for name comes back unchanged: a longer name, a shorter
        // one and one without the dot are not the file, and neither is a folder.
        QTest::newRow("another name is not the file")
            << QStringList{"KAVRI4.ZFG.bak", "KAVRI.ZFG", "kavri4zfg"} << QStringList{"kavri4.zfg"}
            << "KAVRI4.ZFG";
    }
    void fileNameLetterCase()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QString, found);
        for (const QString &f : folders)
            QVERIFY(QDir().mkdir(f));
        for (const QString &f : files)
            writeFile("x", f);
        // With no folder the result is the bare relative name; with the working folder it is that
        // folder joined with the found name.
        QCOMPARE(findConfigFile(QString(), QStringLiteral("KAVRI4.ZFG")), found);
        QCOMPARE(findConfigFile(m_cwd->path(), QStringLiteral("KAVRI4.ZFG")),
                 QDir(m_cwd->path()).filePath(found));
    }

    void fileUnderAnotherLetterCaseIsRead()
    {
        // Record 1 all ones turns the switches on, and record 3's count 150 must come through into
        // listUr3 item 3 as " 150", with a leading blank, showing that the lower-case file was
        // read.
        Records r = lessonRecords();
        r[0].values.fill(1);
        r[2].count = 150;
        writeFile(encodeFile(r), QStringLiteral("kavri4.zfg"));
        content::LessonState state = content::builtInLesson();
        // No answer is queued, as an applied file shows no message.
        ScriptedPrompt prompt; // no message
        QCOMPARE(readConfiguration(state).status, ConfigOutcome::Applied);
        QCOMPARE(state.readSwitch(16), 1);
        QCOMPARE(state.listUr3.at(3), QStringLiteral(" 150"));
    }

    void missingFile()
    {
        // A missing file gives Missing with no task list, shows message 1 once with the critical
        // icon, and changes no store and no read switch.
        content::LessonState state = content::builtInLesson();
        const Snapshot before(state);
        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::Ok);
        const ConfigOutcome out = readConfiguration(state);
        QCOMPARE(out.status, ConfigOutcome::Missing);
        QVERIFY(!out.taskListGiven);
        QCOMPARE(prompt.seen().size(), 1);
        QCOMPARE(prompt.seen().first().text, kMessage1);
        QCOMPARE(prompt.seen().first().text.split(QStringLiteral("\r\n")).size(), 4);
        QCOMPARE(prompt.seen().first().icon, ui::Icon::Critical);
        QVERIFY(Snapshot(state) == before);
        for (int n : switchesRead())
            QCOMPARE(state.readSwitch(n), 0);
    }

    void wrongLength_data()
    {
        // Lengths one below and one above 600, empty, and twice the size, all of which must be
        // refused as WrongLength.
        QTest::addColumn<int>("size");
        QTest::newRow("599") << 599;
        QTest::newRow("601") << 601;
        QTest::newRow("0") << 0;
        QTest::newRow("1200") << 1200;
    }
    void wrongLength()
    {
        QFETCH(int, size);
        QByteArray bytes = encodeFile(lessonRecords());
        // resize cuts the sound 600 bytes short or pads them with 0x01 bytes, so apart from the
        // length the content stays the one lessonRecords() builds.
        bytes.resize(size, '\x01');
        writeFile(bytes);
        content::LessonState state = content::builtInLesson();
        const Snapshot before(state);
        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::Ok);
        // A wrong length shows message 3 once and leaves every store and read switch as it was;
        // applyConfiguration then gives the same status from the bytes alone.
        QCOMPARE(readConfiguration(state).status, ConfigOutcome::WrongLength);
        QCOMPARE(prompt.seen().size(), 1);
        QCOMPARE(prompt.seen().first().text, kMessage3);
        QVERIFY(Snapshot(state) == before);
        for (int n : switchesRead())
            QCOMPARE(state.readSwitch(n), 0);
        // The pure core says the same.
        QCOMPARE(applyConfiguration(bytes, state).status, ConfigOutcome::WrongLength);
    }

    // Names that differ from KAVRI4 by case, by a trailing blank or entirely, and the empty name,
    // all count as the wrong lesson: the comparison is exact.
    void wrongName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << "kavri4";
        QTest::newRow("mixed case") << "Kavri4";
        QTest::newRow("other lesson") << "ДРУГ";
        QTest::newRow("trailing blank") << "KAVRI4 ";
        QTest::newRow("empty") << "";
    }
    void wrongName()
    {
        QFETCH(QString, name);
        Records r = lessonRecords(name);
        // Switches on and a keep count of 3 would show in the snapshot if anything beyond the name
        // check were applied.
        r[0].values.fill(1);
        r[0].count = 3;
        writeFile(encodeFile(r));
        content::LessonState state = content::builtInLesson();
        Snapshot expected(state);
        // The only change a wrong name makes is that the name read from record 4 is stored as
        // listUr3 item 1, so the expected snapshot carries just that one change.
        expected.service[1] = name;
        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::Ok);
        const ConfigOutcome out = readConfiguration(state);
        QCOMPARE(out.status, ConfigOutcome::WrongName);
        QVERIFY(!out.taskListGiven);
        QCOMPARE(prompt.seen().size(), 1);
        QCOMPARE(prompt.seen().first().text, kMessage1);
        QCOMPARE(state.listUr3.at(1), name);
        QVERIFY(Snapshot(state) == expected); // nothing else applied
    }

    // Lengths above 15 in the name record or in other records; record numbers are 1-based and
    // turned into an index where they are used.
    void damagedLength_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("length");
        QTest::newRow("name record, 16") << 4 << 16;
        QTest::newRow("name record, 255") << 4 << 255;
        QTest::newRow("record 1, 16") << 1 << 16;
        QTest::newRow("record 6, 200") << 6 << 200;
    }
    void damagedLength()
    {
        QFETCH(int, record);
        QFETCH(int, length);
        Records r = lessonRecords();
        r[0].values.fill(1);
        r[std::size_t(record - 1)].textLength = quint8(length);
        writeFile(encodeFile(r));
        content::LessonState state = content::builtInLesson();
        const Snapshot before(state);
        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::Ok);
        const ConfigOutcome out = readConfiguration(state);
        // Any record with a length over 15 makes the file Damaged, shown as message 3.
        QCOMPARE(out.status, ConfigOutcome::Damaged);
        QCOMPARE(prompt.seen().size(), 1);
        QCOMPARE(prompt.seen().first().text, kMessage3);
        QVERIFY(Snapshot(state) == before); // not even List_Ur(3) item 1
    }

    // A length of exactly 15, the capacity, is sound in record 1 and record 6: the file is applied
    // and no message appears.
    void fifteenIsSound()
    {
        Records r = lessonRecords();
        r[0].textLength = 15;
        r[5].textLength = 15;
        writeFile(encodeFile(r));
        content::LessonState state = content::builtInLesson();
        ScriptedPrompt prompt;
        QCOMPARE(readConfiguration(state).status, ConfigOutcome::Applied);
        QCOMPARE(prompt.seen().size(), 0);
    }

    // Outcomes map to messages: an applied file needs none (0), a missing file and a wrong name
    // both show 1, a wrong length and a damaged file both show 3.
    void messageCodes()
    {
        QCOMPARE(messageCode(ConfigOutcome::Applied), 0);
        QCOMPARE(messageCode(ConfigOutcome::Missing), 1);
        QCOMPARE(messageCode(ConfigOutcome::WrongName), 1);
        QCOMPARE(messageCode(ConfigOutcome::WrongLength), 3);
        QCOMPARE(messageCode(ConfigOutcome::Damaged), 3);
    }

    // Sets values in all six records, including some past the lesson's counts, then checks what
    // each record changes and what it leaves alone.
    void appliedValues()
    {
        Records r = lessonRecords();
        // Values 0 to 25 of record 1 become switches 1 to 26; values 30, 31 and 32 become switches
        // 31, 32 and 33 by their lowest bit.
        for (int k = 0; k < 26; ++k)
            r[0].values[k] = 1;
        r[0].values[30] = 3;  // lowest bit 1
        r[0].values[31] = 2;  // lowest bit 0
        r[0].values[32] = -1; // lowest bit 1
        r[0].count = 10;
        r[1].values[0] = -13;
        r[1].values[1] = 2;
        r[1].values[2] = 27;
        r[1].values[3] = -10;
        r[1].values[10] = 5; // task 11: beyond the 10 kept tasks
        r[1].count = 7;
        r[2].values[0] = 5;
        r[2].values[1] = -5;
        r[2].values[9] = 32767;
        r[2].values[10] = 7; // beyond
        r[2].count = 150;
        r[3].values[0] = 20;
        r[3].values[9] = -32768;
        r[3].count = 20261213;
        r[4].values[0] = 0;
        r[4].values[1] = 10;
        r[4].values[2] = -1;
        r[4].values[8] = 50; // plan entry 9: the lesson has 8
        r[5].values.fill(99);
        r[5].count = 1234;
        writeFile(encodeFile(r));

        content::LessonState state = content::builtInLesson();
        // The built-in lesson has 8 plan entries, and podtochki items 2 and 3 get 250 and 100
        // characters so the reading times below have known lengths to scale.
        QCOMPARE(state.planCount(), 8);
        state.podtochki[2] = QString(250, u'ж');
        state.podtochki[3] = QString(100, u'x');
        // Copies of the catalogue and of item 11 or 9 of each list, taken before reading, show
        // afterwards which items were left untouched.
        const QStringList catalogue = state.uslowieL[0];
        const QString delay11 = state.wremena[0].at(11);
        const QString limit11 = state.wremena[1].at(11);
        const QString level11 = state.wremena[4].at(11);
        const QString reading9 = state.wremena[2].at(9);

        ScriptedPrompt prompt;
        const ConfigOutcome out = readConfiguration(state);
        QCOMPARE(out.status, ConfigOutcome::Applied);
        QCOMPARE(prompt.seen().size(), 0);

        // Record 1: switches and the catalogue.
        for (int n = 1; n <= 26; ++n)
            QCOMPARE(state.switchList.at(n), QStringLiteral("1"));
        // Switches 27 to 40 take only the bits of values 30 to 32: 3 and -1 turn switches 31 and
        // 33 on, while 2 leaves 32 off.
        for (int n = 27; n <= 40; ++n)
            QCOMPARE(state.switchList.at(n),
                     n == 31 || n == 33 ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(state.switchList.size(), 41); // grown from 39 items to hold switch 40
        QCOMPARE(state.readSwitch(40), 0);
        // Keep 10 cuts the catalogue to its first ten tasks, removing labels without changing the
        // ones that stay.
        QCOMPARE(state.catalogueSize(), 10);
        QCOMPARE(state.uslowieL[0].mid(1), catalogue.mid(1, 10));

        // Record 2: levels, offered count, task list, caption.
        QCOMPARE(state.wremena[4].at(1), QStringLiteral("-3"));
        // The levels -3, 2, 7 and 0 read from -13, 2, 27 and -10 each match the value's remainder
        // by 10 with its sign kept; item 11 lies past the ten kept tasks and stays as it was.
        QCOMPARE(state.wremena[4].at(2), QStringLiteral("2"));
        QCOMPARE(state.wremena[4].at(3), QStringLiteral("7"));
        QCOMPARE(state.wremena[4].at(4), QStringLiteral("0"));
        QCOMPARE(state.wremena[4].at(11), level11);
        QCOMPARE(state.wremena[4].at(0), QStringLiteral("0 564"));
        // Item 0 of the catalogue now holds the offered count 7, the offered labels are the first
        // seven kept ones, and the caption counts the other 10 - 7 = 3 kept tasks.
        QCOMPARE(state.uslowieL[0].at(0), QStringLiteral("7"));
        QVERIFY(out.taskListGiven);
        QCOMPARE(out.offeredLabels, catalogue.mid(1, 7));
        QCOMPARE(out.offeredLabels.first(), QStringLiteral("01 "));
        QCOMPARE(out.moreCaption, QStringLiteral("+ 3 задачи"));

        // Record 3: delays and the version.
        QCOMPARE(state.wremena[0].at(1), QStringLiteral("5"));
        // Record 3's values 5, -5 and 32767 become delays 1, 2 and 10 as written; delay 11 is past
        // the kept tasks.
        QCOMPARE(state.wremena[0].at(2), QStringLiteral("-5"));
        QCOMPARE(state.wremena[0].at(10), QStringLiteral("32767"));
        QCOMPARE(state.wremena[0].at(11), delay11);
        QCOMPARE(state.wremena[0].at(0), QStringLiteral(" В"));
        // Record 3's count 150 goes to listUr3 item 3, written with a leading blank.
        QCOMPARE(state.listUr3.at(3), QStringLiteral(" 150"));

        // Record 4: limits, the name and the date.
        QCOMPARE(state.wremena[1].at(1), QStringLiteral("20"));
        // Limit 2 reads 0 because record 4 value 1 was left zero; -32768, the smallest 16-bit
        // value, comes through at limit 10.
        QCOMPARE(state.wremena[1].at(2), QStringLiteral("0"));
        QCOMPARE(state.wremena[1].at(10), QStringLiteral("-32768"));
        QCOMPARE(state.wremena[1].at(11), limit11);
        // Record 4 gives the name to listUr3 item 1 and its count, 20261213, to item 10 with a
        // leading blank.
        QCOMPARE(state.listUr3.at(1), QStringLiteral("KAVRI4"));
        QCOMPARE(state.listUr3.at(10), QStringLiteral(" 20261213"));

        // Record 5: reading times of the 8 plan entries only.
        QCOMPARE(state.wremena[2].at(1), QStringLiteral("2"));  // factor 0
        QCOMPARE(state.wremena[2].at(2), QStringLiteral("27")); // 250 x 10 / 100 + 2
        QCOMPARE(state.wremena[2].at(3), QStringLiteral("1"));  // trunc(100 x -1 / 100) + 2
        // Entries 4 to 8 had factor 0, so their time is the bare 2; entry 9 is past the 8 plan
        // entries, so it keeps its value and the list keeps its 24 items.
        for (int i = 4; i <= 8; ++i)
            QCOMPARE(state.wremena[2].at(i), QStringLiteral("2"));
        QCOMPARE(state.wremena[2].at(9), reading9);
        QCOMPARE(state.wremena[2].size(), 24);
    }

    void readingTimeTruncates_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("time");
        // Each time is length x factor / 100 truncated toward zero, plus 2: 1481 x 1 gives 14 + 2
        // = 16, 199 gives 1 + 2 = 3, and 150 x -1 = -1.5 becomes -1 + 2 = 1.
        QTest::newRow("factor 0") << 1481 << 0 << "2";
        QTest::newRow("250 x 10") << 250 << 10 << "27";
        QTest::newRow("1481 x 1") << 1481 << 1 << "16";
        QTest::newRow("199 x 1") << 199 << 1 << "3";
        QTest::newRow("negative truncates toward zero") << 150 << -1 << "1";
        QTest::newRow("empty text") << 0 << 500 << "2";
        // 70000 x 32767 = 2293690000 exceeds the 32-bit int limit, so the product must be formed
        // in wider arithmetic to give 22936900 + 2.
        QTest::newRow("big product") << 70000 << 32767 << "22936902";
    }
    void readingTimeTruncates()
    {
        QFETCH(int, length);
        QFETCH(int, factor);
        QFETCH(QString, time);
        Records r = lessonRecords();
        // Only record 5 value 0, the factor for plan entry 1, is set; podtochki item 1 gets the
        // length under test.
        r[4].values[0] = qint16(factor);
        content::LessonState state = content::builtInLesson();
        state.podtochki[1] = QString(length, u'а');
        QCOMPARE(applyConfiguration(encodeFile(r), state).status, ConfigOutcome::Applied);
        QCOMPARE(state.wremena[2].at(1), time);
    }

    void catalogueCounts_data()
    {
        QTest::addColumn<int>("keep");
        QTest::addColumn<int>("offer");
        QTest::addColumn<int>("catalogue");
        QTest::addColumn<int>("offered");
        QTest::addColumn<QString>("caption");
        // The built-in catalogue has 35 tasks, so keep 99 is cut to 35 and the caption counts 35 -
        // 15 = 20.
        QTest::newRow("keep 10 offer 7") << 10 << 7 << 10 << 7 << "+ 3 задачи";
        QTest::newRow("keep 10 offer 10") << 10 << 10 << 10 << 10 << "+ 0 задачи";
        QTest::newRow("keep 10 offer 0") << 10 << 0 << 10 << 0 << "+ 10 задачи";
        QTest::newRow("keep beyond the catalogue") << 99 << 15 << 35 << 15 << "+ 20 задачи";
        QTest::newRow("keep the catalogue") << 35 << 35 << 35 << 35 << "+ 0 задачи";
        QTest::newRow("keep 0") << 0 << 0 << 0 << 0 << "+ 0 задачи";
        // Open points (decided): a negative keep acts as 0 and item 0 stays; an offer beyond
        // the kept tasks offers only those; a negative offer offers none.
        QTest::newRow("keep negative") << -5 << 3 << 0 << 0 << "+ 0 задачи";
        // Even INT32_MIN acts as 0, giving an empty catalogue and a caption of 0.
        QTest::newRow("keep most negative") << int(INT32_MIN) << 0 << 0 << 0 << "+ 0 задачи";
        QTest::newRow("offer beyond keep") << 10 << 50 << 10 << 10 << "+ 0 задачи";
        // INT32_MAX offered is cut to the 10 kept, so the caption shows 0, never a negative count.
        QTest::newRow("offer huge") << 10 << int(INT32_MAX) << 10 << 10 << "+ 0 задачи";
        QTest::newRow("offer negative") << 10 << -3 << 10 << 0 << "+ 10 задачи";
    }
    void catalogueCounts()
    {
        QFETCH(int, keep);
        QFETCH(int, offer);
        QFETCH(int, catalogue);
        QFETCH(int, offered);
        QFETCH(QString, caption);
        Records r = lessonRecords();
        r[0].count = keep;
        r[1].count = offer;
        // Record 2, 3 and 4 values are filled with 3, 44 and 55 so kept tasks are easy to tell
        // from untouched ones below.
        r[1].values.fill(3);
        r[2].values.fill(44);
        r[3].values.fill(55);
        content::LessonState state = content::builtInLesson();
        const QStringList labels = state.uslowieL[0];
        const Snapshot before(state);
        const ConfigOutcome out = applyConfiguration(encodeFile(r), state);
        QCOMPARE(out.status, ConfigOutcome::Applied);
        QCOMPARE(state.catalogueSize(), catalogue);
        QCOMPARE(state.uslowieL[0].mid(1), labels.mid(1, catalogue)); // only removed
        // Item 0 of the catalogue is replaced by the offered count even when nothing is kept.
        QCOMPARE(state.uslowieL[0].at(0), QString::number(offered));
        QCOMPARE(out.offeredLabels, labels.mid(1, offered));
        QCOMPARE(out.moreCaption, caption);
        // Task values only for the kept tasks.
        for (int k = 1; k < 40; ++k) {
            const bool kept = k <= catalogue;
            QCOMPARE(state.wremena[4].value(k),
                     kept ? QStringLiteral("3") : before.levels.value(k));
            QCOMPARE(state.wremena[0].value(k),
                     kept ? QStringLiteral("44") : before.delays.value(k));
            QCOMPARE(state.wremena[1].value(k),
                     kept ? QStringLiteral("55") : before.limits.value(k));
        }
    }

    // The lesson only reads its configuration: a read-only file, a file with no rights at all
    // and a link to a file outside the folder keep their mode and bytes.
    void fileIsOnlyRead_data()
    {
        // Modes 0444 and 0000 on the file itself, and 0444 on a file outside the working folder
        // reached through a link named KAVRI4.ZFG.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("444") << 0444 << false;
        QTest::newRow("000") << 0000 << false;
        QTest::newRow("444 through a link") << 0444 << true;
    }
    void fileIsOnlyRead()
    {
        QFETCH(int, mode);
        QFETCH(bool, throughLink);
        QTemporaryDir elsewhere;
        const QString real =
            throughLink ? elsewhere.filePath(QStringLiteral("shared.zfg")) : "KAVRI4.ZFG";
        writeFile(encodeFile(lessonRecords()), real);
        if (throughLink) QVERIFY(QFile::link(real, QStringLiteral("KAVRI4.ZFG")));
        // chmod is applied to the real file, so in the link case it is the target that carries the
        // mode.
        QVERIFY(::chmod(QFile::encodeName(real).constData(), mode_t(mode)) == 0);

        content::LessonState state = content::builtInLesson();
        ScriptedPrompt prompt;
        // Root passes permission checks, so a 0000 file is still readable with effective user id
        // 0; only otherwise is an answer queued for the message that follows.
        const bool readable = mode != 0 || geteuid() == 0;
        if (!readable) prompt.answer(ui::Answer::No);
        const ConfigOutcome::Status status = readConfiguration(state).status;
        struct stat after
        {
        };
        QVERIFY(::stat(QFile::encodeName(real).constData(), &after) == 0);
        // The permission bits, special ones included under the 07777 mask, must be exactly those
        // set.
        QCOMPARE(int(after.st_mode & 07777), mode);
        // Read rights are restored before the bytes are read back, which must still equal what was
        // written.
        QVERIFY(::chmod(QFile::encodeName(real).constData(), 0644) == 0);
        QFile f(real);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), encodeFile(lessonRecords()));
        if (readable) {
            QCOMPARE(status, ConfigOutcome::Applied);
        } else {
            // A file that cannot be read is told, as a damaged one is.
            QCOMPARE(status, ConfigOutcome::Damaged);
            QCOMPARE(prompt.seen().size(), 1);
        }
    }

    void otherLessonName()
    {
        // The file is named after Lesson_Name, and its record 4 must carry that name.
        content::LessonState state = content::builtInLesson();
        // spiGr[2][0] holds the lesson name: the file is looked up as that name plus .ZFG, and its
        // record 4 must carry the same name.
        state.spiGr[2][0] = QStringLiteral("УРОК");
        writeFile(encodeFile(lessonRecords(QStringLiteral("УРОК"))), QStringLiteral("УРОК.ZFG"));
        ScriptedPrompt prompt;
        QCOMPARE(readConfiguration(state).status, ConfigOutcome::Applied);
        QCOMPARE(state.listUr3.at(1), QStringLiteral("УРОК"));
    }

    void emptyStores()
    {
        // A lesson whose lists are empty still reads a file without failing.
        content::LessonState state;
        // A default LessonState gets only a lesson name; keep -1 then leaves the catalogue as just
        // item 0, set to the offered count "0", and switchList still grows to 41 items.
        state.spiGr[2] = QStringList{QStringLiteral("KAVRI4")};
        Records r = lessonRecords();
        r[0].count = -1;
        r[1].count = 5;
        r[4].values.fill(7);
        const ConfigOutcome out = applyConfiguration(encodeFile(r), state);
        QCOMPARE(out.status, ConfigOutcome::Applied);
        QCOMPARE(state.uslowieL[0], QStringList{QStringLiteral("0")});
        QVERIFY(out.offeredLabels.isEmpty());
        QCOMPARE(state.switchList.size(), 41);
    }

    // Random bytes never make the reader read past them, grow the catalogue or give a
    // negative count (run under the sanitizer build, a stray read would stop the test).
    void randomBytes()
    {
        const content::LessonState built = content::builtInLesson();
        // A fixed seed makes every run draw the same 3000 byte strings, so a failure repeats.
        QRandomGenerator rng(20261213);
        for (int round = 0; round < 3000; ++round) {
            // One round in ten gets a random size from 0 to 699; the rest are full-size files.
            const int size = round % 10 == 0 ? int(rng.bounded(700)) : kFileSize;
            QByteArray bytes(size, '\0');
            for (char &b : bytes)
                b = char(rng.bounded(256));
            // Two thirds of the full files get length bytes of 0 to 15 so they pass the damage
            // check, and for round % 3 == 1 the name is also set, so the file is applied and every
            // record is reached.
            if (size == kFileSize && round % 3 != 0) {
                // Mostly sound lengths and the right name, to reach every record.
                for (int r = 0; r < kRecordCount; ++r)
                    bytes[r * kRecordSize + kLengthOffset] = char(rng.bounded(16));
                std::optional<Records> recs = decodeFile(bytes);
                QVERIFY(recs);
                if (round % 3 == 1) encodeName((*recs)[3], QStringLiteral("KAVRI4"));
                // Encoding the decoded records rebuilds the bytes with the new name in place.
                bytes = encodeFile(*recs);
            }
            content::LessonState state = built;
            const ConfigOutcome out = applyConfiguration(bytes, state);
            // Whatever the outcome, the catalogue keeps item 0, never grows past the built-in size
            // and never offers more tasks than it holds.
            QVERIFY(state.uslowieL[0].size() >= 1);
            QVERIFY(state.catalogueSize() <= built.catalogueSize());
            QVERIFY(out.offeredLabels.size() <= state.catalogueSize());
            if (out.status == ConfigOutcome::Applied) {
                // An applied file has a caption that starts "+ " and never shows a negative count,
                // and each of switches 1 to 40 reads exactly "0" or "1".
                QVERIFY(out.moreCaption.startsWith(QLatin1String("+ ")));
                QVERIFY(!out.moreCaption.startsWith(QLatin1String("+ -")));
                for (int n = 1; n <= 40; ++n)
                    QVERIFY(state.switchList.at(n) == QLatin1String("0") ||
                            state.switchList.at(n) == QLatin1String("1"));
            }
        }
    }
};

// QTEST_MAIN supplies main(), which runs every private slot with its data rows; the .moc include
// compiles the meta-object code for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestConfig)
#include "test_config.moc"
