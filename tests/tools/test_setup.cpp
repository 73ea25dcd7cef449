// The teacher's setup tool zorvik-setup, run as a program.

#include "config/configformat.h"
#include "config/reader.h"
#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "scriptedprompt.h"
#include "tempcwd.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <QElapsedTimer>

#include <memory>
#include <sys/stat.h>

using namespace zorvik;
using zorvik::testing::ScriptedPrompt;
using zorvik::testing::TempCwd;

namespace {

// Outcome of one run of the tool. exitCode stays -1 when the tool timed out or crashed, so any
// test comparing it against 0 or 1 fails instead of passing by accident.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool built at ZORVIK_SETUP_BIN in the current folder and waits at most 60000 ms. A run
// that times out or does not end with a normal exit is killed. It comes back with exitCode -1 and
// a fixed message in err, so a hanging tool costs one failed check rather than a stuck test.
Run runTool(const QStringList &arguments)
{
    QProcess p;
    p.setProgram(QStringLiteral(ZORVIK_SETUP_BIN));
    p.setArguments(arguments);
    // Relative paths given to the tool, and its default <name>.ZFG output, resolve against the
    // test's own current folder.
    p.setWorkingDirectory(QDir::currentPath());
    p.start();
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        // Kill, then wait, so the child is reaped before the QProcess is destroyed.
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("the tool did not finish normally");
        return r;
    }
    // Both streams are read only after the process has ended. They are decoded as UTF-8 because
    // the tool's messages and the tests' expected texts are Cyrillic.
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Returns an empty array when the file cannot be opened. A comparison against expected bytes then
// fails on the size check.
QByteArray readFile(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// A failing QVERIFY or QCOMPARE here leaves only this helper. The failure is still recorded for
// the running test.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Comparing the written count with the size catches a short write as well as a failed one.
    QCOMPARE(f.write(bytes), bytes.size());
}

// The option lines of a dump (its comments left out), as command-line arguments.
QStringList dumpArguments(const QString &dump)
{
    // Each option line is split at its first blank into option and value, and the rest of the line
    // stays one argument. For example, "--levels 1,2,1" becomes "--levels" and "1,2,1".
    // SkipEmptyParts drops blank lines.
    QStringList args;
    for (const QString &line : dump.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#')) continue;
        const qsizetype blank = line.indexOf(u' ');
        args << line.left(blank) << line.mid(blank + 1);
    }
    return args;
}

// Blank lines are kept here, so two dumps compare equal only when their option lines and layout
// match. Only lines starting with '#' are dropped.
QString withoutComments(const QString &dump)
{
    QStringList kept;
    for (const QString &line : dump.split(u'\n'))
        if (!line.startsWith(u'#')) kept << line;
    return kept.join(u'\n');
}

// Little-endian signed 16-bit value at a byte offset. The quint8 casts stop a negative char from
// sign-extending. Bytes 0x14 0x00 give 20, and 0xFF 0xFF give -1.
std::int16_t int16At(const QByteArray &b, int offset)
{
    return std::int16_t(quint16(quint8(b[offset]) | quint8(b[offset + 1]) << 8));
}

// Little-endian signed 32-bit value. The number 20261213 is stored as the bytes 0x5D 0x2B 0x35
// 0x01, lowest first.
std::int32_t int32At(const QByteArray &b, int offset)
{
    return std::int32_t(quint32(quint8(b[offset])) | quint32(quint8(b[offset + 1])) << 8 |
                        quint32(quint8(b[offset + 2])) << 16 |
                        quint32(quint8(b[offset + 3])) << 24);
}

// Everything in the current folder, hidden entries included, sorted by name. Tests compare this
// list to prove that nothing was written and no temporary file was left behind.
QStringList entries()
{
    return QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                     QDir::Name);
}

} // namespace

// Checks the setup tool from outside, only through its exit code, its two output streams and the
// files it leaves. Some tests also hand those files to the lesson's configuration reader.
class TestSetup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempCwd> m_cwd;

  private slots:
    // QTest calls init and cleanup around every test function and every data row. Each one
    // therefore gets a fresh TempCwd, and help and dateForms rely on that folder starting empty.
    void init() { m_cwd = std::make_unique<TempCwd>(); }
    void cleanup() { m_cwd.reset(); }

    // The long form, the short form and an empty argument list must all print the usage to stdout
    // and exit with 0.
    void help()
    {
        for (const QStringList &args : {QStringList{QStringLiteral("--help")},
                                        QStringList{QStringLiteral("-h")}, QStringList{}}) {
            const Run r = runTool(args);
            QCOMPARE(r.exitCode, 0);
            QVERIFY(r.err.isEmpty());
            // "--level ", "--delay ", "--limit " and "--reading " keep their trailing blank.
            // Without it, the plural forms such as "--levels" would contain these names and the
            // check would pass even if the single forms were undocumented.
            for (const char *option :
                 {"--name",     "--switches",        "--keep",    "--offer",  "--level ",
                  "--levels",   "--delay ",          "--delays",  "--limit ", "--limits",
                  "--reading ", "--reading-factors", "--version", "--date",   "-o, --output",
                  "--dump",     "--options",         "--help",    "--window", "--choose-folder"})
                QVERIFY2(r.out.contains(QLatin1String(option)), option);
            QVERIFY(entries().isEmpty()); // help writes nothing
        }
    }

    // One small file, record by record.
    void bytes()
    {
        // The file is six 100-byte records, 600 bytes in all. Each record holds 40 int16 values at
        // offsets 0..79, an int32 at 80, and 16 text bytes at 84..99. Only record 4 carries text:
        // the name.
        const Run r =
            runTool({"--name",   "AB",        "--switches", "1,3",      "--keep",
                     "2",        "--offer",   "1",          "--levels", "1,2",
                     "--delays", "5,6",       "--limits",   "20,30",    "--reading-factors",
                     "1,0",      "--version", "150",        "--date",   "2026/12/13",
                     "-o",       "small.ZFG"});
        QCOMPARE(r.exitCode, 0);
        // Written, but the name that is not the lesson's is told on one line.
        QVERIFY2(r.err.contains(QStringLiteral("„AB“")) &&
                     r.err.contains(QStringLiteral("не би приел")),
                 qPrintable(r.err));
        // Exactly one newline means the warning is a single line.
        QCOMPARE(r.err.count(u'\n'), 1);
        QVERIFY(r.out.isEmpty());
        const QByteArray b = readFile(QStringLiteral("small.ZFG"));
        QCOMPARE(b.size(), 600);

        // Record 1: switch bits, kept tasks.
        QCOMPARE(int16At(b, 0), 1);
        QCOMPARE(int16At(b, 2), 0);
        QCOMPARE(int16At(b, 4), 1);
        // k from 3 to 39 covers switches 4..40, which must all be off.
        for (int k = 3; k < 40; ++k)
            QCOMPARE(int16At(b, 2 * k), 0);
        // --keep goes into record 1's int32 at offset 80.
        QCOMPARE(int32At(b, 80), 2);
        // Record 2: levels (the rest default 1), offered tasks.
        QCOMPARE(int16At(b, 100), 1);
        QCOMPARE(int16At(b, 102), 2);
        QCOMPARE(int16At(b, 104), 1);
        QCOMPARE(int16At(b, 178), 1);
        // --offer goes into record 2's int32.
        QCOMPARE(int32At(b, 180), 1);
        // Record 3: delays (default 20), version.
        QCOMPARE(int16At(b, 200), 5);
        QCOMPARE(int16At(b, 202), 6);
        QCOMPARE(int16At(b, 204), 20);
        QCOMPARE(int32At(b, 280), 150);
        // Record 4: limits (default 60), the date as yyyymmdd, the scrambled name.
        QCOMPARE(int16At(b, 300), 20);
        QCOMPARE(int16At(b, 302), 30);
        QCOMPARE(int16At(b, 304), 60);
        // "2026/12/13" is stored as the integer 20261213.
        QCOMPARE(int32At(b, 380), 20261213);
        // The byte at 384 is the name's length, here 2.
        QCOMPARE(quint8(b[384]), quint8(2));
        // Each name character is XORed with scrambleKey of its 1-based position in the name.
        QCOMPARE(quint8(b[385]), quint8('A' ^ config::scrambleKey(1)));
        QCOMPARE(quint8(b[386]), quint8('B' ^ config::scrambleKey(2)));
        // The bytes after the name, up to the record's end at 399, are zero.
        for (int i = 387; i < 400; ++i)
            QCOMPARE(quint8(b[i]), quint8(0));
        // Record 5: reading factors (default 1), nothing else.
        QCOMPARE(int16At(b, 400), 1);
        QCOMPARE(int16At(b, 402), 0);
        QCOMPARE(int16At(b, 404), 1);
        // Record 5's int32 is unused and stays 0.
        QCOMPARE(int32At(b, 480), 0);
        // Every record but 4 has no text; record 6 is empty.
        for (int r0 : {0, 100, 200, 400, 500}) {
            for (int i = 84; i < 100; ++i)
                QCOMPARE(quint8(b[r0 + i]), quint8(0));
        }
        for (int i = 500; i < 600; ++i)
            QCOMPARE(quint8(b[i]), quint8(0));
    }

    // Each row is an option set that must survive a write, then a dump, then a rewrite, byte for
    // byte.
    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("demo-like")
            << QStringList{"--switches",
                           "1,3-26",
                           "--keep",
                           "15",
                           "--offer",
                           "15",
                           "--levels",
                           "1,1,1,1,1,2,1,1,1,2,2,1,1,1,2",
                           "--limits",
                           "20,120,120,150,180,24,90,150,180,30,30,150,120,120,24",
                           "--delays",
                           "5,40,40,50,60,8,30,50,60,10,10,50,40,40,8",
                           "--reading-factors",
                           "1,1,1,1,1,1,1,1",
                           "--version",
                           "96",
                           "--date",
                           "2026/12/13"};
        // With no options but the date, every value takes its default.
        QTest::newRow("defaults") << QStringList{"--date", "2009/10/28"};
        // This is the only row with --name, and its name differs from the lesson's, so roundTrip
        // expects the warning exactly here.
        QTest::newRow("another lesson's name, every switch") << QStringList{
            "--name", "ZORVIK_2", "--switches", "1-40", "--version", "150", "--date", "2026/01/02"};
        // The date may also be a plain number, which is stored as it is.
        QTest::newRow("keep 0") << QStringList{"--keep", "0", "--date", "5"};
        // Single forms replace one entry of a list. This row also uses the "--keep=40" spelling,
        // the largest int16 limit 32767, a delay of 0 and switch 40.
        QTest::newRow("single values override lists")
            << QStringList{"--levels", "1,2,3", "--level",    "1=9",       "--limit",   "40=32767",
                           "--delay",  "39=0",  "--reading",  "40=100",    "--keep=40", "--offer=7",
                           "--date",   "0",     "--switches", "2,4,6,8,40"};
    }
    // The dump of a.ZFG is fed back twice: once as command-line arguments and once as an options
    // file. Both must reproduce a.ZFG exactly.
    void roundTrip()
    {
        QFETCH(QStringList, options);
        const Run first = runTool(options + QStringList{"-o", "a.ZFG"});
        QCOMPARE(first.exitCode, 0);
        // Only a name other than the lesson's draws a warning.
        const bool foreignName = options.contains(QStringLiteral("--name"));
        QCOMPARE(first.err.contains(QStringLiteral("не би приел")), foreignName);
        if (!foreignName) QVERIFY2(first.err.isEmpty(), qPrintable(first.err));
        const QByteArray a = readFile(QStringLiteral("a.ZFG"));
        QCOMPARE(a.size(), 600);

        const Run dump = runTool({"--dump", "a.ZFG"});
        QCOMPARE(dump.exitCode, 0);
        QVERIFY(dump.err.isEmpty());
        // A file the tool wrote itself must dump without the warning comment that
        // foreignFileDumpWarns provokes.
        QVERIFY2(!dump.out.contains(QStringLiteral("ВНИМАНИЕ")), qPrintable(dump.out));

        // The dump's options, given back on the command line, write the same bytes ...
        const Run again = runTool(dumpArguments(dump.out) + QStringList{"-o", "b.ZFG"});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(readFile(QStringLiteral("b.ZFG")), a);
        // ... and so does the dump itself as an options file.
        writeFile(QStringLiteral("a.options"), dump.out.toUtf8());
        const Run fromFile = runTool({"--options", "a.options", "-o", "c.ZFG"});
        QCOMPARE(fromFile.exitCode, 0);
        QCOMPARE(readFile(QStringLiteral("c.ZFG")), a);
        // The second file dumps to the same options.
        const Run dumpB = runTool({"--dump", "b.ZFG"});
        QCOMPARE(withoutComments(dumpB.out), withoutComments(dump.out));
    }

    // Without --name or -o, the file goes to KAVRI4.ZFG, the built-in lesson's name, because the
    // fresh folder has no lesson.json.
    void dumpShowsOptions()
    {
        QCOMPARE(runTool({"--switches", "1,3-26,31", "--keep", "10", "--offer", "7", "--levels",
                          "1,2", "--version", "150", "--date", "2026/12/13"})
                     .exitCode,
                 0);
        const Run dump = runTool({"--dump", "KAVRI4.ZFG"});
        QCOMPARE(dump.exitCode, 0);
        const QStringList lines = dump.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.contains(QStringLiteral("--name KAVRI4")));
        QVERIFY(lines.contains(QStringLiteral("--switches 1,3-26,31")));
        QVERIFY(lines.contains(QStringLiteral("--keep 10")));
        QVERIFY(lines.contains(QStringLiteral("--offer 7")));
        // The levels line holds ten values, as many as --keep 10: the two given, followed by the
        // default 1.
        QVERIFY(lines.contains(QStringLiteral("--levels 1,2,1,1,1,1,1,1,1,1")));
        QVERIFY(lines.contains(QStringLiteral("--version 150")));
        QVERIFY(lines.contains(QStringLiteral("--date 2026/12/13")));
    }

    // With --keep 3, the int32s of records 1 and 2 are both 3 because --offer defaults to the keep
    // count. The version defaults to 96 and every switch is off.
    void defaults()
    {
        // Without -o the file is <name>.ZFG here; without --offer as many as --keep.
        QCOMPARE(runTool({"--name", "ZORVIK", "--keep", "3", "--date", "2026/12/13"}).exitCode, 0);
        // Only the one output file appears, so no temporary file remains.
        QCOMPARE(entries(), QStringList{"ZORVIK.ZFG"});
        const QByteArray b = readFile(QStringLiteral("ZORVIK.ZFG"));
        QCOMPARE(int32At(b, 80), 3);
        QCOMPARE(int32At(b, 180), 3);
        QCOMPARE(int32At(b, 280), 96);
        QCOMPARE(int16At(b, 0), 0); // every switch off
    }

    // The options file uses CRLF line ends, a comment, a blank line, leading blanks, the "=" form
    // and several blanks before a value. All of them must be accepted.
    void optionsFileForms()
    {
        writeFile(QStringLiteral("x.options"),
                  "# comment\r\n\r\n  --name=KAVRI4\r\n--switches   1-3\r\n--keep 4\r\n"
                  "--date 2026/12/13\r\n");
        QCOMPARE(runTool({"--options", "x.options", "--keep", "5", "-o", "x.ZFG"}).exitCode, 0);
        const QByteArray b = readFile(QStringLiteral("x.ZFG"));
        // Switches 1-3 put switch 3 at offset 4 and leave switch 4, at offset 6, off.
        QCOMPARE(int16At(b, 4), 1);
        QCOMPARE(int16At(b, 6), 0);
        // The command line's --keep 5, given after --options, overrides the file's --keep 4.
        QCOMPARE(int32At(b, 80), 5); // later options win
    }

    // A file made directly with encodeFile carries values the tool never writes. The dump still
    // succeeds, but it marks them with a warning comment.
    void foreignFileDumpWarns()
    {
        // Value-initialized, so every record starts all zero.
        config::Records r{};
        r[0].values[0] = 2; // not a 0/1 switch value
        r[5].count = 7;     // record 6 carries data
        config::encodeName(r[3], QStringLiteral("KAVRI4"));
        writeFile(QStringLiteral("f.ZFG"), config::encodeFile(r));
        const Run dump = runTool({"--dump", "f.ZFG"});
        QCOMPARE(dump.exitCode, 0);
        QVERIFY(dump.out.contains(QStringLiteral("# ВНИМАНИЕ")));
        // The warning names records 1 and 6, the two that break the rules.
        QVERIFY(dump.out.contains(QStringLiteral("1, 6")));
    }

    // Every row here must be refused. badInput prepares the files that some of the rows refer to.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("switch 41") << QStringList{"--switches", "41"};
        QTest::newRow("switch 0") << QStringList{"--switches", "0"};
        QTest::newRow("switch range reversed") << QStringList{"--switches", "5-3"};
        QTest::newRow("switch range open") << QStringList{"--switches", "3-"};
        QTest::newRow("switch not a number") << QStringList{"--switches", "1,x"};
        QTest::newRow("level 10") << QStringList{"--level", "1=10"};
        QTest::newRow("level -1") << QStringList{"--level", "1=-1"};
        QTest::newRow("level -13") << QStringList{"--levels", "-13"};
        QTest::newRow("level of task 41") << QStringList{"--level", "41=1"};
        QTest::newRow("level of task 0") << QStringList{"--level", "0=1"};
        QTest::newRow("level without =") << QStringList{"--level", "1"};
        QTest::newRow("levels with a letter") << QStringList{"--levels", "1,a"};
        // The string holds 41 levels, one more than the 40 value slots of a record.
        QTest::newRow("41 levels") << QStringList{"--levels", QString("1,").repeated(40) + "1"};
        // Sixteen characters cannot fit, because record 4's 16 text bytes hold one length byte and
        // at most 15 characters.
        QTest::newRow("name of 16") << QStringList{"--name", "ABCDEFGHIJKLMNOP"};
        QTest::newRow("name without a code") << QStringList{"--name", "Zörvik"};
        // The emoji lies outside the Basic Multilingual Plane and is refused like the other names
        // without a code.
        QTest::newRow("name beyond the plane") << QStringList{"--name", "A😀"};
        QTest::newRow("empty name") << QStringList{"--name", ""};
        QTest::newRow("name with a blank") << QStringList{"--name", "KAV RI4"};
        QTest::newRow("name with a slash") << QStringList{"--name", "../KAVRI4"};
        QTest::newRow("cyrillic name") << QStringList{"--name", "ЗОРВИК"};
        QTest::newRow("keep -1") << QStringList{"--keep", "-1"};
        QTest::newRow("keep abc") << QStringList{"--keep", "abc"};
        QTest::newRow("keep 41") << QStringList{"--keep", "41"};
        QTest::newRow("keep 1.5") << QStringList{"--keep", "1.5"};
        // A leading blank is not accepted as part of a number.
        QTest::newRow("keep with blank") << QStringList{"--keep", " 5"};
        QTest::newRow("offer above keep") << QStringList{"--keep", "5", "--offer", "6"};
        QTest::newRow("delay -5") << QStringList{"--delay", "1=-5"};
        // 40000 exceeds 32767, the largest value an int16 slot holds.
        QTest::newRow("limit 40000") << QStringList{"--limit", "1=40000"};
        QTest::newRow("reading not a number") << QStringList{"--reading", "1=x"};
        QTest::newRow("version abc") << QStringList{"--version", "abc"};
        QTest::newRow("version -1") << QStringList{"--version", "-1"};
        // 99999999999 exceeds 2147483647, the largest int32.
        QTest::newRow("version too big") << QStringList{"--version", "99999999999"};
        QTest::newRow("month 13") << QStringList{"--date", "2026/13/01"};
        QTest::newRow("30 February") << QStringList{"--date", "2026/02/30"};
        QTest::newRow("date garbage") << QStringList{"--date", "13.12.2026"};
        QTest::newRow("unknown option") << QStringList{"--frobnicate", "1"};
        QTest::newRow("missing value") << QStringList{"--name"};
        QTest::newRow("stray argument") << QStringList{"KAVRI4"};
        QTest::newRow("dump of a missing file") << QStringList{"--dump", "none.ZFG"};
        QTest::newRow("dump of 599 bytes") << QStringList{"--dump", "short.ZFG"};
        // damaged.ZFG, built below, claims a 16-character name.
        QTest::newRow("dump of a damaged file") << QStringList{"--dump", "damaged.ZFG"};
        QTest::newRow("dump with write options")
            << QStringList{"--dump", "KAVRI4.ZFG", "--keep", "3"};
        QTest::newRow("missing folder") << QStringList{"-o", "no/such/dir/KAVRI4.ZFG"};
        // --window may not be combined with write options, and in the next row it may not follow
        // them.
        QTest::newRow("window with write options") << QStringList{"--window", ".", "--keep", "3"};
        QTest::newRow("window after options") << QStringList{"--keep", "3", "--window"};
        QTest::newRow("window on a missing folder") << QStringList{"--window", "no/such/dir"};
        QTest::newRow("window on a file") << QStringList{"--window", "KAVRI4.ZFG"};
        QTest::newRow("missing options file") << QStringList{"--options", "none.options"};
        QTest::newRow("bad options file") << QStringList{"--options", "bad.options"};
        QTest::newRow("bad options file after good options")
            << QStringList{"--switches", "1-26", "--options", "bad.options"};
        QTest::newRow("options file past 1 MiB") << QStringList{"--options", "big.options"};
    }
    // Every refusal must follow the same pattern. The exit code is non-zero, stdout is empty, and
    // stderr holds one line starting with "zorvik-setup: ". The folder is unchanged and KAVRI4.ZFG
    // keeps its bytes.
    void badInput()
    {
        QFETCH(QStringList, arguments);
        // What is here already: a sound file, which must stay as it is, and the inputs.
        config::Records r{};
        config::encodeName(r[3], QStringLiteral("KAVRI4"));
        const QByteArray sound = config::encodeFile(r);
        writeFile(QStringLiteral("KAVRI4.ZFG"), sound);
        // One byte short of the 600 a file must have.
        writeFile(QStringLiteral("short.ZFG"), sound.left(599));
        // A length of 16 is more than the 15 characters record 4 has room for.
        r[3].textLength = 16;
        writeFile(QStringLiteral("damaged.ZFG"), config::encodeFile(r));
        // The first line is sound and the second is not. The whole file must be refused without
        // applying the sound line.
        writeFile(QStringLiteral("bad.options"), "--keep 3\n--switches 99\n");
        if (arguments.contains(QStringLiteral("big.options"))) {
            // Sound options, but more of them than an options file may hold.
            QByteArray big;
            // The loop stops once the size passes 1 << 20 = 1048576 bytes. A sound --keep line is
            // then appended, so the file's size is its only fault.
            while (big.size() <= (1 << 20))
                big += "# a comment line of the options file\n";
            writeFile(QStringLiteral("big.options"), big + "--keep 3\n");
        }
        // The snapshot is taken after the inputs exist, so any entry the run adds or removes shows
        // up in the comparison.
        const QStringList before = entries();

        const Run run = runTool(arguments);
        QVERIFY(run.exitCode != 0);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith(QLatin1String("zorvik-setup: ")), qPrintable(run.err));
        QVERIFY(run.err.endsWith(u'\n'));
        QCOMPARE(run.err.count(u'\n'), 1); // one line
        QCOMPARE(entries(), before);       // no new file, no temporary left
        QCOMPARE(readFile(QStringLiteral("KAVRI4.ZFG")), sound);
    }

    // Without -o the target is KAVRI4.ZFG. A folder of that name blocks the write, and the folder
    // must survive as a folder.
    void unwritableTarget()
    {
        // A folder in the way of the target: nothing is written, nothing left behind.
        QVERIFY(QDir().mkdir(QStringLiteral("KAVRI4.ZFG")));
        const Run run = runTool({"--keep", "3"});
        QVERIFY(run.exitCode != 0);
        QCOMPARE(run.err.count(u'\n'), 1);
        QCOMPARE(entries(), QStringList{"KAVRI4.ZFG"});
        QVERIFY(QFileInfo(QStringLiteral("KAVRI4.ZFG")).isDir());
    }

    // The version date in its three forms; anything else is refused naming the forms.
    void dateForms_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("stored"); // 0: refused
        QTest::newRow("slashes") << "2026/12/13" << 20261213;
        QTest::newRow("dashes") << "2026-12-13" << 20261213;
        QTest::newRow("digits") << "20261213" << 20261213;
        QTest::newRow("29 February of a leap year") << "2028-02-29" << 20280229;
        // A plain number is stored unchanged, for example 5 becomes 5.
        QTest::newRow("a number the file holds") << "5" << 5;
        QTest::newRow("dots") << "13.12.2026" << 0;
        QTest::newRow("day first") << "13-12-2026" << 0;
        QTest::newRow("mixed separators") << "2026/12-13" << 0;
        QTest::newRow("no day") << "2026-12" << 0;
        QTest::newRow("one-digit month") << "2026-1-13" << 0;
        // Eight digits are still checked as a date, so month 13 is refused.
        QTest::newRow("eight digits, month 13") << "20261313" << 0;
        QTest::newRow("dashes, 30 February") << "2026-02-30" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    // A refused date exits with 1, names all three accepted forms and writes nothing. An accepted
    // one lands in record 4's int32 at offset 380 of the default KAVRI4.ZFG.
    void dateForms()
    {
        QFETCH(QString, date);
        QFETCH(int, stored);
        const Run r = runTool({"--date", date});
        if (stored == 0) {
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(QStringLiteral("ГГГГ/ММ/ДД, ГГГГ-ММ-ДД и ГГГГММДД")),
                     qPrintable(r.err));
            QVERIFY(entries().isEmpty());
            return;
        }
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QCOMPARE(int32At(readFile(QStringLiteral("KAVRI4.ZFG")), 380), stored);
    }

    // A name in another letter case is written but explained: the lesson compares exactly.
    void nameInOtherCase()
    {
        const Run r = runTool({"--name", "kavri4", "--date", "2026/12/13"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains(QStringLiteral("малките и главните букви")), qPrintable(r.err));
        QCOMPARE(entries(), QStringList{"kavri4.ZFG"});
        // The exact name draws no warning. Writing it to own.ZFG leaves the name KAVRI4.ZFG free
        // for the rename below, which would fail if the target already existed.
        QVERIFY(runTool({"--name", "KAVRI4", "-o", "own.ZFG"}).err.isEmpty());
        // The lesson indeed refuses the other spelling.
        QVERIFY(QFile::rename(QStringLiteral("kavri4.ZFG"), QStringLiteral("KAVRI4.ZFG")));
        content::LessonState state = content::builtInLesson();
        ScriptedPrompt prompt;
        // Ok is queued as the answer to any prompt the reader shows during this read.
        prompt.answer(ui::Answer::Ok);
        QCOMPARE(config::readConfiguration(state).status, config::ConfigOutcome::WrongName);
    }

    // The name is told against the lesson of the folder the file goes to: the folder's own lesson
    // (named by its stores file), the built-in lesson in a folder without one.
    void nameOfTheFolderLesson_data()
    {
        // An empty output means the tool's default file in the current folder. An empty warned
        // means stderr must stay empty.
        QTest::addColumn<QString>("output"); // empty: the default file in the current folder
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warned"); // empty: no warning
        // %1 is filled with the folder lesson's name and %2 with the name given.
        const QString told = QStringLiteral("урокът се казва „%1“, а файлът ще носи името „%2“");
        QTest::newRow("own lesson, its name") << "own/MOYUROK.ZFG"
                                              << "MOYUROK"
                                              << "";
        QTest::newRow("own lesson, built-in name") << "own/KAVRI4.ZFG"
                                                   << "KAVRI4" << told.arg("MOYUROK", "KAVRI4");
        // A name that differs from the folder lesson's only in case draws the case hint instead of
        // the name warning.
        QTest::newRow("own lesson, other case") << "own/x.ZFG"
                                                << "moyurok"
                                                << "(малките и главните букви се различават)";
        QTest::newRow("current folder's lesson") << ""
                                                 << "TUKUROK"
                                                 << "";
        QTest::newRow("current folder's lesson, another's name")
            << ""
            << "MOYUROK" << told.arg("TUKUROK", "MOYUROK");
        QTest::newRow("folder without a lesson") << "plain/KAVRI4.ZFG"
                                                 << "KAVRI4"
                                                 << "";
        QTest::newRow("folder without a lesson, a lesson's name")
            << "plain/MOYUROK.ZFG"
            << "MOYUROK" << told.arg("KAVRI4", "MOYUROK");
    }
    // The current folder holds lesson TUKUROK, "own" holds MOYUROK, and "plain" has no
    // lesson.json. Each output is therefore checked against the lesson of its own target folder,
    // and against the built-in KAVRI4 for "plain".
    void nameOfTheFolderLesson()
    {
        QFETCH(QString, output);
        QFETCH(QString, name);
        QFETCH(QString, warned);
        // A lesson folder's name is the "name" of its lesson.json; nothing else is needed for it.
        const auto lessonNamed = [](const QString &folder, const char *lesson) {
            QVERIFY(QDir().mkpath(folder));
            writeFile(folder + QStringLiteral("/lesson.json"),
                      QByteArray("{ \"name\": \"") + lesson + "\" }\n");
        };
        lessonNamed(QStringLiteral("."), "TUKUROK");
        lessonNamed(QStringLiteral("own"), "MOYUROK");
        QVERIFY(QDir().mkdir(QStringLiteral("plain")));

        QStringList arguments{QStringLiteral("--name"), name};
        if (!output.isEmpty()) arguments << QStringLiteral("-o") << output;
        const Run r = runTool(arguments);
        QCOMPARE(r.exitCode, 0);
        // Without -o the file is <name>.ZFG in the current folder.
        QVERIFY(QFile::exists(output.isEmpty() ? name + QStringLiteral(".ZFG") : output));
        if (warned.isEmpty()) {
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        } else {
            QVERIFY2(r.err.contains(warned), qPrintable(r.err));
            // A warning, when there is one, is a single line.
            QCOMPARE(r.err.count(u'\n'), 1);
        }
    }

    // Without --name and --version the file is the folder's lesson's, with that lesson's version
    // (its caption stays as its author wrote it); a version given wins.
    void versionOfTheFolderLesson()
    {
        // Neither --name nor --version is given, so the file is named TUKUROK.ZFG. Its version is
        // taken from the caption "1.25", stored as 125.
        writeFile(QStringLiteral("lesson.json"),
                  QByteArray("{ \"name\": \"TUKUROK\", \"version\": \"1.25\" }\n"));
        QCOMPARE(runTool({QStringLiteral("--switches"), QStringLiteral("1,3-26")}).exitCode, 0);
        const Run own = runTool({QStringLiteral("--dump"), QStringLiteral("TUKUROK.ZFG")});
        // The trailing newline makes the check match the whole value, so 125 is not mistaken for a
        // prefix of a longer number.
        QVERIFY2(own.out.contains(QStringLiteral("--version 125\n")), qPrintable(own.out));
        // The second run writes the same TUKUROK.ZFG again, and the version given, 150, replaces
        // the lesson's.
        QCOMPARE(runTool({QStringLiteral("--version"), QStringLiteral("150")}).exitCode, 0);
        const Run given = runTool({QStringLiteral("--dump"), QStringLiteral("TUKUROK.ZFG")});
        QVERIFY2(given.out.contains(QStringLiteral("--version 150\n")), qPrintable(given.out));
    }

    // --dump and --options read only regular files, at once, and tell the real size.
    void outsideFiles()
    {
        // Opening a FIFO for reading blocks until a writer appears. The time check below shows the
        // tool refuses it without opening it to wait.
        QVERIFY(::mkfifo("pipe", 0600) == 0);
        QVERIFY(QDir().mkdir(QStringLiteral("folder")));
        QFile big(QStringLiteral("big.ZFG"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // 10 * 1024 * 1024 = 10485760 bytes, the size the refusal must quote against 600.
        QVERIFY(big.resize(10 * 1024 * 1024));
        big.close();
        const struct
        {
            QStringList arguments;
            const char *said;
        } cases[] = {
            {{"--dump", "pipe"}, "„pipe“ не е обикновен файл"},
            {{"--options", "pipe"}, "„pipe“ не е обикновен файл"},
            {{"--dump", "folder"}, "„folder“ е папка"},
            {{"--dump", "big.ZFG"}, "10485760 байта вместо 600"},
            {{"--dump", "none.ZFG"}, "няма такъв файл"},
        };
        for (const auto &c : cases) {
            QElapsedTimer clock;
            clock.start();
            const Run r = runTool(c.arguments);
            // The 20000 ms limit lies well below runTool's 60 s wait, so a tool blocked on the
            // pipe fails here with the arguments named.
            QVERIFY2(clock.elapsed() < 20000, qPrintable(c.arguments.join(u' ')));
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(QString::fromUtf8(c.said)), qPrintable(r.err));
            QCOMPARE(r.err.count(u'\n'), 1);
        }
        // A symbolic link to a sound file is a regular file to read.
        QCOMPARE(runTool({"--date", "2026/12/13"}).exitCode, 0);
        QVERIFY(QFile::link(QStringLiteral("KAVRI4.ZFG"), QStringLiteral("link.ZFG")));
        const Run linked = runTool({"--dump", "link.ZFG"});
        QCOMPARE(linked.exitCode, 0);
        QVERIFY(linked.out.contains(QStringLiteral("--date 2026/12/13")));
    }

    // A file from the tool, read by the lesson.
    void readByTheLesson()
    {
        // One level, delay and limit are given where lists are possible, so the rest must come out
        // at their defaults after the lesson reads the file.
        QCOMPARE(runTool({"--switches", "1-26", "--keep", "10", "--offer", "7", "--levels", "1,2,3",
                          "--delays", "5", "--limits", "20", "--reading-factors", "0,1",
                          "--version", "150", "--date", "2026/12/13"})
                     .exitCode,
                 0);
        content::LessonState state = content::builtInLesson();
        // Item 2 gets a 250-character text so that its reading time can be worked out below.
        state.podtochki[2] = QString(250, u'я');
        ScriptedPrompt prompt;
        const config::ConfigOutcome out = config::readConfiguration(state);
        QCOMPARE(out.status, config::ConfigOutcome::Applied);
        // A sound file is applied without a single prompt.
        QCOMPARE(prompt.seen().size(), 0);
        for (int n = 1; n <= 40; ++n)
            QCOMPARE(state.readSwitch(n), n <= 26 ? 1 : 0);
        // The name, version and date reach listUr3. The version and date carry a leading blank.
        QCOMPARE(state.listUr3.at(1), QStringLiteral("KAVRI4"));
        QCOMPARE(state.listUr3.at(3), QStringLiteral(" 150"));
        QCOMPARE(state.listUr3.at(10), QStringLiteral(" 20261213"));
        // Ten kept tasks with seven offered leaves 10 - 7 = 3 for the "more" caption.
        QCOMPARE(state.catalogueSize(), 10);
        QCOMPARE(out.offeredLabels.size(), 7);
        QCOMPARE(out.moreCaption, QStringLiteral("+ 3 задачи"));
        // Levels 1, 2, 3 are given, then the default 1 for task 4.
        QCOMPARE(state.wremena[4].mid(1, 4), (QStringList{"1", "2", "3", "1"}));
        QCOMPARE(state.wremena[0].at(1), QStringLiteral("5"));
        QCOMPARE(state.wremena[0].at(2), QStringLiteral("20"));
        QCOMPARE(state.wremena[1].at(1), QStringLiteral("20"));
        QCOMPARE(state.wremena[1].at(2), QStringLiteral("60"));
        // Reading factor 0 leaves only the added 2, whatever the text length, because 0 x length /
        // 100 + 2 = 2.
        QCOMPARE(state.wremena[2].at(1), QStringLiteral("2"));
        QCOMPARE(state.wremena[2].at(2), QStringLiteral("4")); // 250 x 1 / 100 + 2
    }

    // The demo configuration that the build writes suits the built-in lesson.
    void demoConfiguration()
    {
        QVERIFY(QFile::copy(QStringLiteral(ZORVIK_DEMO_CONFIG), QStringLiteral("KAVRI4.ZFG")));
        content::LessonState state = content::builtInLesson();
        ScriptedPrompt prompt;
        const config::ConfigOutcome out = config::readConfiguration(state);
        QCOMPARE(out.status, config::ConfigOutcome::Applied);
        QCOMPARE(state.readSwitch(1), 1);
        for (int n = 3; n <= 26; ++n)
            QCOMPARE(state.readSwitch(n), 1);
        QCOMPARE(state.readSwitch(31), 0);
        QCOMPARE(state.catalogueSize(), 15);
        QCOMPARE(out.offeredLabels.size(), 15);
        QCOMPARE(state.wremena[4].at(1), QStringLiteral("1"));
        QCOMPARE(state.wremena[1].at(1), QStringLiteral("20"));
        QCOMPARE(state.wremena[0].at(1), QStringLiteral("5"));
        QCOMPARE(state.listUr3.at(3), QStringLiteral(" 96"));
        // For tasks 2..15, each limit and delay is scaled by the factor of its level. The scaled
        // limit must lie in 60..300, and the delay must be positive and below it.
        for (int k = 2; k <= 15; ++k) {
            const int factor = content::LessonState::levelFactor(state.wremena[4].at(k).toDouble());
            const int limit = state.wremena[1].at(k).toInt() * factor;
            const int delay = state.wremena[0].at(k).toInt() * factor;
            QVERIFY2(limit >= 60 && limit <= 300, qPrintable(QString::number(k)));
            QVERIFY(delay > 0 && delay < limit);
        }
        // Every reading time across planCount items must lie between 10 and 30.
        for (int i = 1; i <= state.planCount(); ++i) {
            const int reading = state.wremena[2].at(i).toInt();
            QVERIFY2(reading >= 10 && reading <= 30, qPrintable(QString::number(reading)));
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSetup)
#include "test_setup.moc"
