// The setup window as a teacher meets it: a lesson folder opened, fields changed by keyboard
// and mouse, "Запис" writing the same bytes as the command line, unusable files and failed
// saves told, unsaved changes asked about.

#include "config/configformat.h"
#include "lesson/lessonwindow.h"
#include "scriptedprompt.h"
#include "setupmodel.h"
#include "setupoptions.h"
#include "setupwindow.h"
#include "tempcwd.h"
#include "ui/drive.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace zorvik;
using namespace zorvik::setup;
using zorvik::testing::ScriptedPrompt;
using zorvik::testing::TempCwd;

namespace {

const QDate kToday(2026, 12, 13);

QByteArray readFile(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Runs the command-line tool; its exit code (-1 when it did not finish).
int runTool(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(ZORVIK_SETUP_BIN), arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The settings the command line reads from these options (the date defaulting to kToday).
Settings parsed(const QStringList &options)
{
    const ParseResult r = parseArguments(options, kToday);
    if (!r.command) qWarning("%s", qPrintable(r.error));
    return r.command ? r.command->settings : Settings();
}

// A model and its window on a folder, shown and active, the load problem told.
struct Opened
{
    std::unique_ptr<SetupModel> model;
    std::unique_ptr<SetupWindow> window;
};

Opened openFolder(const QString &folder)
{
    Opened o;
    o.model = std::make_unique<SetupModel>();
    o.model->open(folder, kToday);
    o.window = std::make_unique<SetupWindow>(*o.model);
    o.window->show();
    o.window->activateWindow();
    o.window->tellLoadProblem();
    return o;
}

// The page of the window that holds a widget, made current.
void showPageOf(SetupWindow &w, QWidget *field)
{
    QTabWidget *pages = w.pages();
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->isAncestorOf(field)) pages->setCurrentIndex(i);
    }
}

// Types a value into a spin box as a teacher does: select all, type, Tab away.
void type(SetupWindow &w, QSpinBox *box, int value)
{
    if (box->value() == value) return;
    showPageOf(w, box);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
}

void click(SetupWindow &w, QAbstractButton *button)
{
    showPageOf(w, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Enters settings through the window's fields: the switches the window shows, the counts,
// the values of the tasks and plan entries it shows, the version and its date.
void enter(SetupWindow &w, const Settings &s)
{
    for (const SwitchInfo &info : lessonSwitches()) {
        QCheckBox *box = w.switchBox(info.number);
        if (box->isChecked() != s.switches[std::size_t(info.number - 1)]) click(w, box);
    }
    type(w, w.keepField(), s.keep);
    type(w, w.offerField(), s.offer);
    for (int task = 1; task <= std::min(s.keep, 35); ++task) {
        type(w, w.levelField(task), s.levels[std::size_t(task - 1)]);
        type(w, w.delayField(task), s.delays[std::size_t(task - 1)]);
        type(w, w.limitField(task), s.limits[std::size_t(task - 1)]);
    }
    for (int entry = 1; entry <= 8; ++entry)
        type(w, w.factorField(entry), s.factors[std::size_t(entry - 1)]);
    type(w, w.versionField(), s.version);
    w.dateField()->setDate(QDate(s.date / 10000, s.date / 100 % 100, s.date % 100));
}

} // namespace

class TestSetupWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempCwd> m_cwd;

  private slots:
    void init()
    {
        m_cwd = std::make_unique<TempCwd>();
        ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
    }
    void cleanup()
    {
        ui::setDriveTypeProbe(nullptr);
        m_cwd.reset();
    }

    // The lesson's name is the one the tool knows.
    void lessonName() { QCOMPARE(content::builtInLesson().lessonName(), kLessonName); }

    // An existing file is shown field by field, the title names it, nothing counts as changed.
    void loadsExistingFile()
    {
        QCOMPARE(runTool({"--switches", "1,3-5,12,31,40", "--keep", "10", "--offer", "7",
                          "--levels", "1,2,3", "--delays", "5,120", "--limits", "20,120,7",
                          "--reading-factors", "10,0", "--version", "150", "--date", "2026/01/02"}),
                 0);
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        QVERIFY(w.windowTitle().contains(QDir::current().absoluteFilePath("KAVRI4.ZFG")));
        QVERIFY(!w.isWindowModified());
        for (const SwitchInfo &info : lessonSwitches())
            QCOMPARE(w.switchBox(info.number)->isChecked(),
                     QList<int>({1, 3, 4, 5, 12, 31}).contains(info.number));
        QVERIFY(!w.switchBox(40)); // not read by the lesson: not shown, but kept (below)
        QCOMPARE(w.keepField()->value(), 10);
        QCOMPARE(w.offerField()->value(), 7);
        QCOMPARE(w.levelField(2)->value(), 2);
        QCOMPARE(w.delayField(2)->value(), 120);
        QCOMPARE(w.limitField(3)->value(), 7);
        QCOMPARE(w.factorField(1)->value(), 10);
        QCOMPARE(w.factorField(2)->value(), 0);
        QCOMPARE(w.versionField()->value(), 150);
        QCOMPARE(w.dateField()->date(), QDate(2026, 1, 2));

        // What the lesson makes of it: level 2 multiplies by 10, level 3 by 1000.
        QCOMPARE(w.delayResult(2)->text(), QStringLiteral("→ 1200 s = 20 мин"));
        QCOMPARE(w.limitResult(3)->text(), QStringLiteral("→ 7000 s = 1 ч 56 мин 40 s"));
        QCOMPARE(w.limitResult(1)->text(), QStringLiteral("→ 20 s"));
        QVERIFY(w.moreCaptionLabel()->text().contains(QStringLiteral("„+ 3 задачи“")));
        QVERIFY(!w.levelField(10)->isHidden());
        QVERIFY(w.levelField(11)->isHidden()); // only the kept tasks are listed
        // Reading time: length of the entry's text x factor / 100 + 2.
        const content::LessonState lesson = content::builtInLesson();
        QVERIFY(w.readingResult(1)->text().startsWith(
            QStringLiteral("%1 s").arg(lesson.podtochki[1].size() * 10 / 100 + 2)));
        QVERIFY(w.readingResult(2)->text().startsWith(QStringLiteral("2 s ")));
        QCOMPARE(prompt.seen().size(), 0);

        // Saved unchanged: the very same bytes, switch 40 included.
        const QByteArray before = readFile(QStringLiteral("KAVRI4.ZFG"));
        QVERIFY(QFile::remove(QStringLiteral("KAVRI4.ZFG")));
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        QCOMPARE(readFile(QStringLiteral("KAVRI4.ZFG")), before);
        QVERIFY(!w.isVisible()); // "Запис" writes and closes
    }

    // The caption preview is the lesson window's caption for the saved file.
    void captionAsTheLesson()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        type(*o.window, o.window->versionField(), 150);
        o.window->dateField()->setDate(QDate(2027, 3, 4));
        click(*o.window, o.window->switchBox(10));
        const QString preview = o.window->captionPreview()->text();
        QVERIFY(preview.contains(QStringLiteral("Версия  1.5 от  20270304")));
        QTest::mouseClick(o.window->saveButton(), Qt::LeftButton);

        content::LessonState state = content::builtInLesson();
        lesson::LessonWindow lessonWindow(state);
        QCOMPARE(prompt.seen().size(), 0); // the lesson took the file without a message
        QCOMPARE(lessonWindow.windowTitle(), preview);
    }

    // Every field has its range, and typing past it gives its end.
    void ranges()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        auto check = [](QSpinBox *box, int minimum, int maximum) {
            QVERIFY(box);
            QCOMPARE(box->minimum(), minimum);
            QCOMPARE(box->maximum(), maximum);
        };
        check(w.keepField(), 0, 40);
        check(w.offerField(), 0, w.keepField()->value());
        for (int task = 1; task <= 35; ++task) {
            check(w.levelField(task), 0, 9);
            check(w.delayField(task), 0, 32767);
            check(w.limitField(task), 0, 32767);
        }
        for (int entry = 1; entry <= 8; ++entry)
            check(w.factorField(entry), 0, 32767);
        check(w.allFactorsField(), 0, 32767);
        check(w.versionField(), 0, 2147483647);
        QCOMPARE(w.dateField()->minimumDate(), QDate(1000, 1, 1));
        QCOMPARE(w.dateField()->maximumDate(), QDate(9999, 12, 31));

        // Typed past the end, by keyboard.
        type(w, w.limitField(1), 99999);
        QVERIFY(w.limitField(1)->value() <= 32767);
        type(w, w.levelField(1), 12);
        QVERIFY(w.levelField(1)->value() <= 9);
        w.levelField(1)->setFocus();
        QTest::keyClick(w.levelField(1), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.levelField(1), QStringLiteral("-3"));
        QVERIFY(w.levelField(1)->value() >= 0);
        // The list never offers more than the catalogue keeps: the offer follows keep down.
        type(w, w.keepField(), 40);
        type(w, w.offerField(), 30);
        type(w, w.keepField(), 5);
        QCOMPARE(w.offerField()->maximum(), 5);
        QCOMPARE(w.offerField()->value(), 5);
        QCOMPARE(o.model->settings().offer, 5);
        QVERIFY(w.levelField(6)->isHidden());
        // One control sets every reading factor.
        type(w, w.allFactorsField(), 7);
        click(w, w.allFactorsButton());
        for (int entry = 1; entry <= 8; ++entry)
            QCOMPARE(o.model->settings().factors[std::size_t(entry - 1)], 7);
        QVERIFY(w.isWindowModified());
        QCOMPARE(prompt.seen().size(), 0);
    }

    // "Запис" writes byte for byte what the command line writes for the same settings.
    void sameBytesAsCommandLine_data()
    {
        QTest::addColumn<QStringList>("start");   // options of a file already there; none: no file
        QTest::addColumn<QStringList>("options"); // the settings entered in the window
        const QStringList none;
        QTest::newRow("demo, into an empty folder")
            << none
            << QStringList{"--switches", "1,3-26",
                           "--keep",     "15",
                           "--levels",   "1,1,1,1,1,2,1,1,1,2,2,1,1,1,2",
                           "--limits",   "20,120,120,150,180,24,90,150,180,30,30,150,120,120,24",
                           "--delays",   "5,40,40,50,60,8,30,50,60,10,10,50,40,40,8",
                           "--version",  "96"};
        QTest::newRow("everything off, nothing kept")
            << QStringList{"--switches", "1-40", "--date", "2026/12/13"}
            << QStringList{"--switches", "2,27-30,32-40", "--keep", "0", "--offer", "0"};
        QTest::newRow("ends of every range")
            << QStringList{"--switches", "2,40", "--keep", "3"} << QStringList{"--switches",
                                                                               "1,2,3-26,31,40",
                                                                               "--keep",
                                                                               "40",
                                                                               "--offer",
                                                                               "3",
                                                                               "--levels",
                                                                               "0,9,2,3",
                                                                               "--delays",
                                                                               "0,32767",
                                                                               "--limits",
                                                                               "32767,0",
                                                                               "--reading-factors",
                                                                               "0,32767,5",
                                                                               "--version",
                                                                               "2147483647",
                                                                               "--date",
                                                                               "9999/12/31"};
        QTest::newRow("fewer offered, first date")
            << QStringList{"--keep", "20", "--levels", "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5"}
            << QStringList{"--keep",   "7",        "--offer",
                           "2",        "--levels", "2,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5",
                           "--limits", "120",      "--version",
                           "0",        "--date",   "1000/01/01"};
    }
    void sameBytesAsCommandLine()
    {
        QFETCH(QStringList, start);
        QFETCH(QStringList, options);
        QVERIFY(QDir().mkdir(QStringLiteral("lesson")));
        if (!start.isEmpty()) QCOMPARE(runTool(start + QStringList{"-o", "lesson/KAVRI4.ZFG"}), 0);
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("lesson"));
        QCOMPARE(prompt.seen().size(), 0);

        // What the window can reach: tasks beyond those kept keep the values they had.
        const Settings before = o.model->settings();
        Settings wanted = parsed(options);
        for (int k = std::min(wanted.keep, 35); k < kEntries; ++k) {
            wanted.levels[std::size_t(k)] = before.levels[std::size_t(k)];
            wanted.delays[std::size_t(k)] = before.delays[std::size_t(k)];
            wanted.limits[std::size_t(k)] = before.limits[std::size_t(k)];
        }
        for (int k = 8; k < kEntries; ++k)
            wanted.factors[std::size_t(k)] = before.factors[std::size_t(k)];
        enter(*o.window, wanted);
        QTest::mouseClick(o.window->saveButton(), Qt::LeftButton);
        QCOMPARE(prompt.seen().size(), 0);
        const QByteArray fromWindow = readFile(QStringLiteral("lesson/KAVRI4.ZFG"));
        QCOMPARE(fromWindow.size(), 600);

        QVERIFY(writeFile(QStringLiteral("cli.options"), optionLines(wanted).join(u'\n').toUtf8()));
        QCOMPARE(runTool({"--options", "cli.options", "-o", "cli.ZFG"}), 0);
        QCOMPARE(fromWindow, readFile(QStringLiteral("cli.ZFG")));
        // Switches the window does not show were kept from the file.
        for (int n : {2, 27, 40})
            QCOMPARE(o.model->settings().switches[std::size_t(n - 1)],
                     start.isEmpty() ? false : parsed(start).switches[std::size_t(n - 1)]);
    }

    // A file that cannot be used is told plainly; the window starts from the defaults and the
    // file stays as it was until "Запис".
    void unusableFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("599 bytes") << "short"
                                   << "599 байта вместо 600";
        QTest::newRow("10 MB") << "big"
                               << "10485760 байта вместо 600";
        QTest::newRow("text length 16") << "damaged"
                                        << "повреден";
        QTest::newRow("another lesson") << "foreign name"
                                        << "за урок „ZORVIK“";
        QTest::newRow("name in other case") << "lower case"
                                            << "за урок „kavri4“";
        QTest::newRow("values the tool does not write") << "foreign values"
                                                        << "1, 6";
        QTest::newRow("a date that is no date") << "no date"
                                                << "20261399";
        QTest::newRow("a FIFO") << "fifo"
                                << "не е обикновен файл";
        QTest::newRow("a folder") << "folder"
                                  << "е папка";
    }
    void unusableFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        config::Records r{};
        config::encodeName(r[3], kLessonName);
        QByteArray bytes;
        if (kind == "short") bytes = config::encodeFile(r).left(599);
        if (kind == "big") bytes = QByteArray(10 * 1024 * 1024, 'x');
        if (kind == "damaged") {
            r[4].textLength = 16;
            bytes = config::encodeFile(r);
        }
        if (kind == "foreign name" || kind == "lower case") {
            config::encodeName(r[3], kind == "lower case" ? QStringLiteral("kavri4")
                                                          : QStringLiteral("ZORVIK"));
            bytes = config::encodeFile(r);
        }
        if (kind == "foreign values") {
            r[0].values[0] = 2;
            r[5].count = 7;
            bytes = config::encodeFile(r);
        }
        if (kind == "no date") {
            r[3].count = 20261399;
            bytes = config::encodeFile(r);
        }
        if (kind == "fifo") QVERIFY(::mkfifo("KAVRI4.ZFG", 0600) == 0);
        if (kind == "folder") QVERIFY(QDir().mkdir(QStringLiteral("KAVRI4.ZFG")));
        if (!bytes.isEmpty()) QVERIFY(writeFile(QStringLiteral("KAVRI4.ZFG"), bytes));

        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::Ok);
        Opened o = openFolder(QStringLiteral("."));
        QCOMPARE(prompt.seen().size(), 1);
        const ui::Message &m = prompt.seen().first();
        QCOMPARE(m.buttons, ui::Buttons::Ok);
        QVERIFY2(m.text.contains(said), qPrintable(m.text));
        QVERIFY(m.text.contains(QDir::current().absoluteFilePath("KAVRI4.ZFG")) ||
                m.text.contains(QStringLiteral("./KAVRI4.ZFG")));
        QVERIFY(m.text.contains(QStringLiteral("началните стойности")));
        QCOMPARE(o.model->settings(), SetupModel::defaults(kToday));
        QVERIFY(!o.window->isWindowModified());

        // Closing leaves the file alone.
        o.window->close();
        QVERIFY(!o.window->isVisible());
        if (!bytes.isEmpty()) QCOMPARE(readFile(QStringLiteral("KAVRI4.ZFG")), bytes);
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{"KAVRI4.ZFG"});
        QCOMPARE(prompt.seen().size(), 1);
    }

    // A failed save is told, the earlier file survives whole, and the window stays open with
    // the teacher's changes.
    void failedSave()
    {
        QCOMPARE(runTool({"--switches", "1-26", "--date", "2026/12/13"}), 0);
        const QByteArray earlier = readFile(QStringLiteral("KAVRI4.ZFG"));
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        type(*o.window, o.window->keepField(), 9);

        // A file size limit of 100 bytes: the write stops part-way (as on a full disk).
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
        rlimit small = old;
        small.rlim_cur = 100;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        prompt.answer(ui::Answer::Ok);
        QTest::mouseClick(o.window->saveButton(), Qt::LeftButton);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &old) == 0);

        QCOMPARE(prompt.seen().size(), 1);
        const ui::Message &m = prompt.seen().first();
        QCOMPARE(m.icon, ui::Icon::Critical);
        QVERIFY(m.text.contains(QStringLiteral("не може да бъде записан")));
        QVERIFY(m.text.contains(QStringLiteral("Предишният файл")));
        QCOMPARE(readFile(QStringLiteral("KAVRI4.ZFG")), earlier);
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"KAVRI4.ZFG"});
        QVERIFY(o.window->isVisible());
        QVERIFY(o.window->isWindowModified());
        QCOMPARE(o.window->keepField()->value(), 9);

        // The same save, room again: written.
        QTest::mouseClick(o.window->saveButton(), Qt::LeftButton);
        QCOMPARE(config::decodeFile(readFile(QStringLiteral("KAVRI4.ZFG")))->at(0).count, 9);
    }

    // Closing with unsaved changes asks; "Отказ" and Esc close without writing or asking.
    void unsavedChanges()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        // Unchanged: closes without a question.
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(prompt.seen().size(), 0);

        w.show();
        click(w, w.switchBox(12));
        QVERIFY(w.isWindowModified());
        prompt.answer(ui::Answer::No);
        w.close();
        QCOMPARE(prompt.seen().size(), 1);
        const ui::Message &m = prompt.seen().first();
        QCOMPARE(m.buttons, ui::Buttons::YesNo);
        QCOMPARE(m.defaultButton, 2); // Enter keeps the window
        QVERIFY(m.text.contains(QStringLiteral("не са записани")));
        QVERIFY(w.isVisible()); // No: the window stays, the change with it
        QVERIFY(w.switchBox(12)->isChecked());
        prompt.answer(ui::Answer::Yes);
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(!QFile::exists(QStringLiteral("KAVRI4.ZFG")));

        // "Отказ" closes at once, even with changes; so does Esc.
        Opened again = openFolder(QStringLiteral("."));
        click(*again.window, again.window->switchBox(13));
        QTest::mouseClick(again.window->cancelButton(), Qt::LeftButton);
        QVERIFY(!again.window->isVisible());
        Opened third = openFolder(QStringLiteral("."));
        click(*third.window, third.window->switchBox(13));
        QTest::keyClick(third.window->switchBox(13), Qt::Key_Escape);
        QVERIFY(!third.window->isVisible());
        QCOMPARE(prompt.seen().size(), 2);
        QVERIFY(!QFile::exists(QStringLiteral("KAVRI4.ZFG")));
    }

    // The lesson does not save on a network drive, a CD or a RAM disk: said when a switch
    // that saves is on there.
    void driveWarning()
    {
        ui::DriveType drive = ui::DriveNetwork;
        ui::setDriveTypeProbe([&drive](const QString &) { return drive; });
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        QLabel *warning = w.driveWarningLabel();
        QVERIFY(!warning->isVisible()); // no saving switch on
        click(w, w.switchBox(12));
        QVERIFY(warning->isVisible());
        QVERIFY(warning->text().contains(QStringLiteral("мрежово")));
        QVERIFY(warning->text().contains(QStringLiteral("(12)")));
        click(w, w.switchBox(11));
        click(w, w.switchBox(15));
        QVERIFY(warning->text().contains(QStringLiteral("(11, 12, 15)")));
        click(w, w.switchBox(10)); // not a saving switch: no change
        QVERIFY(warning->text().contains(QStringLiteral("(11, 12, 15)")));

        for (const ui::DriveType type : {ui::DriveCdRom, ui::DriveRamDisk, ui::DriveUndetermined}) {
            drive = type;
            Opened other = openFolder(QStringLiteral("."));
            click(*other.window, other.window->switchBox(15));
            QVERIFY(other.window->driveWarningLabel()->isVisible());
            other.window->cancelButton()->click();
        }
        for (const ui::DriveType type : {ui::DriveFixed, ui::DriveRemovable}) {
            drive = type;
            Opened fine = openFolder(QStringLiteral("."));
            click(*fine.window, fine.window->switchBox(12));
            QVERIFY(!fine.window->driveWarningLabel()->isVisible());
            fine.window->cancelButton()->click();
        }
        w.cancelButton()->click();
        QCOMPARE(prompt.seen().size(), 0);
    }
};

QTEST_MAIN(TestSetupWindow)
#include "test_setup_window.moc"
