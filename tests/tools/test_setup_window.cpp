// The setup window as a teacher meets it: a lesson folder opened, fields changed by keyboard
// and mouse, "Запис" writing the same bytes as the command line, unusable files and failed
// saves told, unsaved changes asked about.

#include "config/configformat.h"
#include "config/configuration.h"
#include "config/reader.h"
#include "content/setupmessages.h"
#include "core/drive.h"
#include "core/qttranslation.h"
#include "lesson/lessonwindow.h"
#include "lessononscreen.h"
#include "scriptedprompt.h"
#include "setupmodel.h"
#include "setupoptions.h"
#include "setupwindow.h"
#include "tasks/taskrules.h"
#include "tasks/taskswindow.h"
#include "tempcwd.h"
#include "ui/clippedtexts.h"
#include "ui/textfield.h"
#include "ui/textzoom.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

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
    // Active, so that leaving a field by Tab ends its editing as on a desktop.
    if (!QTest::qWaitForWindowActive(o.window.get())) qWarning("the window is not active");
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

// Types a text into a field as a teacher does: select all, type, Tab away.
void typeText(SetupWindow &w, QAbstractSpinBox *box, const QString &text)
{
    showPageOf(w, box);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

void type(SetupWindow &w, QSpinBox *box, int value)
{
    if (box->value() != value) typeText(w, box, QString::number(value));
}

// The version as the caption shows it: 150 is typed "1.5".
void typeVersion(SetupWindow &w, std::int32_t version)
{
    typeText(w, w.versionField(), QString::number(version / 100.0, 'f', 2));
}

// Chooses a task's level by typing its digit into the level list, as by keyboard.
void chooseLevel(SetupWindow &w, int task, int level)
{
    QComboBox *box = w.levelField(task);
    if (box->currentData().toInt() == level) return;
    showPageOf(w, box);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, QString::number(level));
    QTest::keyClick(box, Qt::Key_Tab);
    if (box->currentData().toInt() != level) qWarning("level %d is not offered", level);
}

// "Запис", with the confirmation that names the file answered.
void saveWith(ScriptedPrompt &prompt, SetupWindow &w)
{
    prompt.answer(ui::Answer::Ok);
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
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
        if (box && box->isChecked() != s.switches[std::size_t(info.number - 1)]) click(w, box);
    }
    type(w, w.keepField(), s.keep);
    type(w, w.offerField(), s.offer);
    for (int task = 1; task <= std::min(s.keep, 35); ++task) {
        chooseLevel(w, task, s.levels[std::size_t(task - 1)]);
        type(w, w.delayField(task), s.delays[std::size_t(task - 1)]);
        type(w, w.limitField(task), s.limits[std::size_t(task - 1)]);
    }
    for (int entry = 1; entry <= 8; ++entry)
        type(w, w.factorField(entry), s.factors[std::size_t(entry - 1)]);
    typeVersion(w, s.version);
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
        for (const SwitchInfo &info : lessonSwitches()) {
            if (info.number == 31) continue;
            QCOMPARE(w.switchBox(info.number)->isChecked(),
                     QList<int>({1, 3, 4, 5, 12}).contains(info.number));
        }
        // Not read by the lesson (40), or of no use to its plain texts (31): not shown, but
        // kept (below).
        QVERIFY(!w.switchBox(40));
        QVERIFY(!w.switchBox(31));
        QCOMPARE(w.keepField()->value(), 10);
        QCOMPARE(w.offerField()->value(), 7);
        QCOMPARE(w.levelField(2)->currentData().toInt(), 2);
        QCOMPARE(w.delayField(2)->value(), 120);
        QCOMPARE(w.limitField(3)->value(), 7);
        QCOMPARE(w.factorField(1)->value(), 10);
        QCOMPARE(w.factorField(2)->value(), 0);
        QCOMPARE(w.versionField()->value(), 1.5);
        QCOMPARE(w.versionField()->text(), QStringLiteral("1,50"));
        QCOMPARE(w.dateField()->date(), QDate(2026, 1, 2));

        // What the lesson makes of it: level 2 multiplies by 10, level 3 by 1000; the guidance
        // comes once the time used is within a second of its delay.
        QCOMPARE(w.limitResult(1)->text(), QStringLiteral("→ 20 с"));
        QCOMPARE(w.delayResult(1)->text(), QStringLiteral("→ на 4,1 с"));
        QCOMPARE(w.limitResult(2)->text(), QStringLiteral("→ 1200 с = 20 мин"));
        QCOMPARE(w.delayResult(2)->text(), QStringLiteral("→ на 1199,1 с = 19 мин 59,1 с"));
        QCOMPARE(w.limitResult(3)->text(),
                 QStringLiteral("→ 7000 с = 1 ч 56 мин 40 с — внимание: по-дълго от учебния час"));
        QCOMPARE(w.delayResult(3)->text(),
                 QStringLiteral(
                     "→ на 19999,1 с = 5 ч 33 мин 19,1 с — не идва: времето свършва по-рано"));
        QVERIFY(w.moreCaptionLabel()->text().contains(QStringLiteral("„+ 3 задачи“")));
        QVERIFY(!w.levelField(10)->isHidden());
        QVERIFY(w.levelField(11)->isHidden()); // only the kept tasks are listed
        // Reading time: length of the entry's text x factor / 100 + 2.
        const content::LessonState lesson = content::builtInLesson();
        QVERIFY(w.readingResult(1)->text().startsWith(
            QStringLiteral("%1 с").arg(lesson.podtochki[1].size() * 10 / 100 + 2)));
        QVERIFY(w.readingResult(2)->text().startsWith(QStringLiteral("2 с ")));
        QCOMPARE(prompt.seen().size(), 0);

        // Saved unchanged: the very same bytes, switch 40 included; the file is confirmed by
        // name before the window closes.
        const QByteArray before = readFile(QStringLiteral("KAVRI4.ZFG"));
        QVERIFY(QFile::remove(QStringLiteral("KAVRI4.ZFG")));
        // Task 3's time is longer than the hour: asked first, naming it.
        prompt.answer(ui::Answer::Yes);
        saveWith(prompt, w);
        QCOMPARE(readFile(QStringLiteral("KAVRI4.ZFG")), before);
        QCOMPARE(prompt.seen().size(), 2);
        QVERIFY(prompt.seen().first().text.startsWith(QStringLiteral("Задача 3 има време")));
        QCOMPARE(prompt.seen().last().buttons, ui::Buttons::Ok);
        QVERIFY(prompt.seen().last().text.contains(
            QDir::toNativeSeparators(QDir::current().absoluteFilePath("KAVRI4.ZFG"))));
        QVERIFY(!w.isVisible()); // "Запис" writes, says so and closes
    }

    // The caption preview is the lesson window's caption for the saved file.
    void captionAsTheLesson()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        typeText(*o.window, o.window->versionField(), QStringLiteral("1.5"));
        o.window->dateField()->setDate(QDate(2027, 3, 4));
        click(*o.window, o.window->switchBox(10));
        const QString preview = o.window->captionPreview()->text();
        QVERIFY(preview.contains(QStringLiteral("Версия  1.5 от  20270304")));
        saveWith(prompt, *o.window);

        content::LessonState state = content::builtInLesson();
        zorvik::testing::LessonOnScreen lessonWindow(state);
        QCOMPARE(prompt.seen().size(), 1); // the lesson took the file without a message
        QCOMPARE(lessonWindow->windowTitle(), preview);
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
            // The levels the lesson uses, each with its factor.
            QCOMPARE(w.levelField(task)->count(), 2);
            QCOMPARE(w.levelField(task)->itemText(0), QStringLiteral("1 (× 1)"));
            QCOMPARE(w.levelField(task)->itemText(1), QStringLiteral("2 (× 10)"));
            check(w.delayField(task), 0, 32767);
            check(w.limitField(task), 0, 32767);
        }
        for (int entry = 1; entry <= 8; ++entry)
            check(w.factorField(entry), 0, 32767);
        check(w.allFactorsField(), -1, 32767); // -1: „различни“
        QCOMPARE(w.versionField()->minimum(), 0.0);
        QCOMPARE(w.versionField()->maximum(), 21474836.47);
        QCOMPARE(w.versionField()->decimals(), 2);
        QCOMPARE(w.dateField()->minimumDate(), QDate(1000, 1, 1));
        QCOMPARE(w.dateField()->maximumDate(), QDate(9999, 12, 31));

        // Typed past the end, by keyboard.
        type(w, w.limitField(1), 99999);
        QVERIFY(w.limitField(1)->value() <= 32767);
        // „50“ typed into a level is caught: no level 5 (or 50) is chosen.
        const int levelBefore = w.levelField(1)->currentData().toInt();
        chooseLevel(w, 1, 50);
        QCOMPARE(w.levelField(1)->currentData().toInt(), levelBefore);
        QCOMPARE(o.model->settings().levels[0], levelBefore);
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
            << QStringList{"--switches", "2,40", "--keep", "3", "--levels", "0,9,2,3"}
            << QStringList{"--switches",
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
        for (int k = 0; k < kEntries; ++k) {
            if (!o.window->switchBox(k + 1))
                wanted.switches[std::size_t(k)] = before.switches[std::size_t(k)];
        }
        enter(*o.window, wanted);
        // Times longer than the hour are asked about once before the file is written.
        const bool overlong = !o.model->overlongTasks().isEmpty();
        if (overlong) prompt.answer(ui::Answer::Yes);
        saveWith(prompt, *o.window);
        QCOMPARE(prompt.seen().size(), overlong ? 2 : 1);
        QCOMPARE(prompt.pending(), 0);
        const QByteArray fromWindow = readFile(QStringLiteral("lesson/KAVRI4.ZFG"));
        QCOMPARE(fromWindow.size(), 600);

        QVERIFY(writeFile(QStringLiteral("cli.options"), optionLines(wanted).join(u'\n').toUtf8()));
        QCOMPARE(runTool({"--options", "cli.options", "-o", "cli.ZFG"}), 0);
        QCOMPARE(fromWindow, readFile(QStringLiteral("cli.ZFG")));
        // Switches the window does not show were kept from the file.
        for (int n : {2, 27, 31, 40})
            QCOMPARE(o.model->settings().switches[std::size_t(n - 1)],
                     start.isEmpty() ? false : parsed(start).switches[std::size_t(n - 1)]);
    }

    // A file that cannot be used is told plainly; the window starts from the defaults and the
    // file stays as it was until "Запис".
    void unusableFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        // A file that only does not fit this lesson keeps its values in the window.
        QTest::addColumn<bool>("valuesKept");
        QTest::newRow("599 bytes") << "short"
                                   << "599 байта вместо 600" << false;
        QTest::newRow("10 MB") << "big"
                               << "10485760 байта вместо 600" << false;
        QTest::newRow("text length 16") << "damaged"
                                        << "повреден" << false;
        QTest::newRow("another lesson") << "foreign name"
                                        << "за урок „ZORVIK“" << true;
        QTest::newRow("name in other case") << "lower case"
                                            << "за урок „kavri4“" << true;
        QTest::newRow("values the tool does not write") << "foreign values"
                                                        << "1, 6" << false;
        QTest::newRow("a date that is no date") << "no date"
                                                << "20261399" << false;
        QTest::newRow("a FIFO") << "fifo"
                                << "не е обикновен файл" << false;
        QTest::newRow("a folder") << "folder"
                                  << "е папка" << false;
    }
    void unusableFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        QFETCH(bool, valuesKept);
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
        if (valuesKept) {
            // The file's values under this lesson's name, with a date that is a date.
            QVERIFY2(m.text.contains(QStringLiteral("стойностите от файла")), qPrintable(m.text));
            QCOMPARE(o.model->settings().name, kLessonName);
            QCOMPARE(o.model->settings().keep, 0);
            QVERIFY(QDate(o.model->settings().date / 10000, o.model->settings().date / 100 % 100,
                          o.model->settings().date % 100)
                        .isValid());
        } else {
            QVERIFY(m.text.contains(QStringLiteral("„Урок в клас“")));
            QCOMPARE(o.model->settings(), o.model->defaults(kToday));
        }
        // Nothing usable is saved yet: closing asks.
        QVERIFY(o.window->isWindowModified());

        // Closing leaves the file alone.
        prompt.answer(ui::Answer::Yes);
        o.window->close();
        QVERIFY(!o.window->isVisible());
        if (!bytes.isEmpty()) QCOMPARE(readFile(QStringLiteral("KAVRI4.ZFG")), bytes);
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{"KAVRI4.ZFG"});
        QCOMPARE(prompt.seen().size(), 2);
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
        saveWith(prompt, *o.window);
        QCOMPARE(config::decodeFile(readFile(QStringLiteral("KAVRI4.ZFG")))->at(0).count, 9);
    }

    // Every way of closing with unsaved changes asks the same question: the title bar,
    // "Отказ" and Esc. Without changes each closes at once.
    void unsavedChanges_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("title bar") << "close";
        QTest::newRow("Отказ") << "cancel";
        QTest::newRow("Esc in a field") << "esc";
    }
    void unsavedChanges()
    {
        QFETCH(QString, way);
        QCOMPARE(runTool({"--switches", "1,3-26", "--date", "2026/12/13"}), 0);
        const QByteArray earlier = readFile(QStringLiteral("KAVRI4.ZFG"));
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        auto leave = [&] {
            if (way == "close") w.close();
            if (way == "cancel") QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
            if (way == "esc") {
                showPageOf(w, w.keepField());
                w.keepField()->setFocus();
                QTest::keyClick(w.keepField(), Qt::Key_Escape);
            }
        };
        leave(); // unchanged: closes without a question
        QVERIFY(!w.isVisible());
        QCOMPARE(prompt.seen().size(), 0);

        w.show();
        const bool twelve = w.switchBox(12)->isChecked();
        click(w, w.switchBox(12));
        QVERIFY(w.isWindowModified());
        prompt.answer(ui::Answer::No);
        leave();
        QCOMPARE(prompt.seen().size(), 1);
        const ui::Message &m = prompt.seen().first();
        QCOMPARE(m.buttons, ui::Buttons::YesNo);
        QCOMPARE(m.defaultButton, 2); // Enter keeps the window
        QVERIFY(m.text.contains(QStringLiteral("не са записани")));
        QVERIFY(w.isVisible()); // No: the window stays, the change with it
        QCOMPARE(w.switchBox(12)->isChecked(), !twelve);
        prompt.answer(ui::Answer::Yes);
        leave();
        QVERIFY(!w.isVisible());
        QCOMPARE(prompt.seen().size(), 2);
        QCOMPARE(readFile(QStringLiteral("KAVRI4.ZFG")), earlier);
    }

    // The lesson reads "kavri4.zfg" as its file: the window opens that file and "Запис"
    // writes it, never a second KAVRI4.ZFG that would lock the lesson.
    void fileInOtherLetterCase()
    {
        QCOMPARE(runTool({"--switches", "1,3-26", "--keep", "9", "--date", "2026/12/13", "-o",
                          "kavri4.zfg"}),
                 0);
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        QCOMPARE(prompt.seen().size(), 0);
        QCOMPARE(o.model->loaded(), SetupModel::Load::Loaded);
        QCOMPARE(w.keepField()->value(), 9);
        QVERIFY(w.windowTitle().contains(QDir::current().absoluteFilePath("kavri4.zfg")));
        type(w, w.keepField(), 7);
        saveWith(prompt, w);
        QVERIFY(prompt.seen().last().text.contains(QStringLiteral("kavri4.zfg")));
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"kavri4.zfg"});
        QCOMPARE(config::decodeFile(readFile(QStringLiteral("kavri4.zfg")))->at(0).count, 7);

        // The lesson takes the edited file without a message.
        content::LessonState state = content::builtInLesson();
        zorvik::testing::LessonOnScreen lessonWindow(state);
        QCOMPARE(prompt.seen().size(), 1);
        QCOMPARE(state.catalogueSize(), 7);
    }

    // The wheel over a field without the keyboard focus leaves its value and goes on to the
    // page; a field with the focus takes it.
    void wheelOnlyWithFocus()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        const QList<QWidget *> fields = {w.delayField(8), w.levelField(3), w.factorField(5),
                                         w.versionField(), w.dateField()};
        auto text = [](QWidget *field) {
            if (auto *list = qobject_cast<QComboBox *>(field)) return list->currentText();
            return static_cast<QAbstractSpinBox *>(field)->text();
        };
        for (QWidget *field : fields) {
            showPageOf(w, field);
            QCOMPARE(field->focusPolicy(), Qt::StrongFocus); // the wheel gives no focus
            w.keepField()->setFocus();
            const QString before = text(field);
            const QPointF at = field->rect().center();
            QWheelEvent down(at, field->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(field, &down);
            QVERIFY2(!down.isAccepted(), qPrintable(field->accessibleName())); // on to the page
            QCOMPARE(text(field), before);

            field->setFocus();
            QVERIFY(field->hasFocus());
            // Towards the other end of the field's range.
            const int towards = field == w.levelField(3) ? -120 : 120;
            QWheelEvent up(at, field->mapToGlobal(at), QPoint(), QPoint(0, towards), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(field, &up);
            QVERIFY2(text(field) != before, qPrintable(field->accessibleName()));
        }
    }

    // Typing "15" over 20 kept and 10 offered gives 15 and 10: the "1" on the way clamps
    // nothing; a kept count finally below the offered one lowers it.
    void typingTheKeptCount()
    {
        QCOMPARE(runTool({"--keep", "20", "--offer", "10", "--date", "2026/12/13"}), 0);
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        QCOMPARE(w.keepField()->value(), 20);
        QCOMPARE(w.offerField()->value(), 10);
        type(w, w.keepField(), 15);
        QCOMPARE(w.keepField()->value(), 15);
        QCOMPARE(w.offerField()->value(), 10);
        QCOMPARE(o.model->settings().offer, 10);
        // Typed without leaving the field, then saved with Ctrl+S: the file offers what is kept.
        w.keepField()->setFocus();
        QTest::keyClick(w.keepField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.keepField(), QStringLiteral("4"));
        QCOMPARE(w.offerField()->value(), 10);
        QCOMPARE(o.model->settings().offer, 4);
        prompt.answer(ui::Answer::Ok);
        QTest::keyClick(w.keepField(), Qt::Key_S, Qt::ControlModifier);
        const auto records = config::decodeFile(readFile(QStringLiteral("KAVRI4.ZFG")));
        QVERIFY(records);
        QCOMPARE(records->at(0).count, 4);
        QCOMPARE(records->at(1).count, 4);
        QCOMPARE(w.offerField()->value(), 4);
    }

    // Tasks the lesson has no statement for are told: counted in the label, marked in their
    // row, and named when kept.
    void tasksWithoutStatement()
    {
        const content::LessonState lesson = content::builtInLesson();
        int withStatement = 0;
        int firstEmpty = 0;
        for (int task = 1; task <= lesson.catalogueSize(); ++task) {
            if (!tasks::taskStatement(lesson, task).trimmed().isEmpty())
                ++withStatement;
            else if (firstEmpty == 0)
                firstEmpty = task;
        }
        if (firstEmpty == 0) QSKIP("every task of the lesson has a statement");
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        QVERIFY(w.keepField()->accessibleName().contains(
            QStringLiteral("%1 от тях с условие").arg(withStatement)));
        // The class lesson keeps no empty task.
        QVERIFY(w.keepField()->value() < firstEmpty);
        QVERIFY(!w.moreCaptionLabel()->text().contains(QStringLiteral("нямат условие")));
        QCOMPARE(w.taskName(firstEmpty)->text(),
                 QStringLiteral("%1. (няма условие)").arg(firstEmpty));
        QVERIFY(w.taskName(1)->text() != QStringLiteral("1. (няма условие)"));
        type(w, w.keepField(), firstEmpty);
        QVERIFY(w.moreCaptionLabel()->text().contains(
            QStringLiteral("задачи %1 нямат условие").arg(firstEmpty)));
        QVERIFY(w.taskName(firstEmpty)->isVisible());
    }

    // The guidance moment the window shows is the moment the lesson's task session gives
    // it, after the level factor; one that comes at or after the time limit is warned about.
    void guidanceMomentAsTheLesson_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("shown"); // the delay's result
        QTest::addColumn<int>("moment");    // tenths after the start; 0: no guidance
        QTest::newRow("level 1") << 1 << 5 << 20 << "→ на 4,1 с" << 41;
        QTest::newRow("level 2, times 10") << 2 << 3 << 10 << "→ на 29,1 с" << 291;
        QTest::newRow("at once") << 1 << 0 << 10 << "→ на 0,1 с" << 1;
        QTest::newRow("a minute and more") << 2 << 7 << 30 << "→ на 69,1 с = 1 мин 9,1 с" << 691;
        QTest::newRow("after the limit")
            << 1 << 30 << 20 << "→ на 29,1 с — не идва: времето свършва по-рано" << 0;
        QTest::newRow("a tenth after the limit")
            << 1 << 3 << 2 << "→ на 2,1 с — не идва: времето свършва по-рано" << 0;
    }
    void guidanceMomentAsTheLesson()
    {
        QFETCH(int, level);
        QFETCH(int, delay);
        QFETCH(int, limit);
        QFETCH(QString, shown);
        QFETCH(int, moment);
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        QVERIFY(w.switchBox(5)->isChecked());
        if (w.switchBox(25)->isChecked()) click(w, w.switchBox(25)); // no difficulty question
        chooseLevel(w, 1, level);
        type(w, w.delayField(1), delay);
        type(w, w.limitField(1), limit);
        QCOMPARE(w.delayResult(1)->text(), shown);
        QCOMPARE(w.delayField(1)->accessibleDescription(), shown);
        saveWith(prompt, w);

        // The lesson with the saved file: task 1 is chosen, its timer ticks.
        content::LessonState state = content::builtInLesson();
        const config::ConfigOutcome outcome =
            config::applyConfiguration(readFile(QStringLiteral("KAVRI4.ZFG")), state);
        QCOMPARE(outcome.status, config::ConfigOutcome::Applied);
        tasks::TasksWindow tasksWindow(state);
        tasksWindow.applyConfiguredOffer(outcome.offeredLabels, outcome.moreCaption);
        tasksWindow.applyStartupSwitches();
        tasksWindow.openFromLesson();
        auto *guidance = tasksWindow.findChild<QPlainTextEdit *>(QStringLiteral("Text_Un(4)"));
        QVERIFY(guidance);
        const qint64 limitTenths = tasks::taskLimitTenths(state, 1);
        int given = 0;
        for (int tick = 1; tick <= limitTenths + 1 && given == 0; ++tick) {
            tasksWindow.onTaskTimer();
            if (!guidance->toPlainText().isEmpty()) given = tick;
        }
        QCOMPARE(given, moment);
        if (moment > 0) QCOMPARE(qint64(given), o.model->guidanceMomentTenths(1));
        tasksWindow.hide();
    }

    // Times a teacher reads: minutes from a minute on, hours warned about, one unit style, the
    // sums of reading and of the offered tasks.
    void timesAndSums()
    {
        QCOMPARE(durationText(200), QStringLiteral("20 с"));
        QCOMPARE(durationText(600), QStringLiteral("60 с = 1 мин"));
        QCOMPARE(durationText(99990), QStringLiteral("9999 с = 2 ч 46 мин 39 с"));
        QCOMPARE(durationText(1800000), QStringLiteral("180000 с = 50 ч"));
        QCOMPARE(durationText(36001), QStringLiteral("3600,1 с = 1 ч 0,1 с"));

        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        type(w, w.keepField(), 3);
        type(w, w.offerField(), 2);
        chooseLevel(w, 1, 1);
        type(w, w.limitField(1), 60);
        chooseLevel(w, 2, 2);
        type(w, w.limitField(2), 18000);
        type(w, w.limitField(3), 600); // kept, not offered: not in the sum
        QCOMPARE(w.limitResult(1)->text(), QStringLiteral("→ 60 с = 1 мин"));
        QCOMPARE(w.limitResult(2)->text(),
                 QStringLiteral("→ 180000 с = 50 ч — внимание: по-дълго от учебния час"));
        QCOMPARE(w.limitField(2)->accessibleDescription(), w.limitResult(2)->text());
        QCOMPARE(w.tasksTotalLabel()->text(),
                 QStringLiteral("Общо време за задачите в списъка: 180060 с = 50 ч 1 мин."));
        type(w, w.limitField(1), 0);
        QCOMPARE(w.limitResult(1)->text(), QStringLiteral("→ 0 с: задачата е заключена"));

        int reading = 0;
        for (int entry = 1; entry <= o.model->planCount(); ++entry)
            reading += o.model->readingSeconds(entry);
        QVERIFY(reading > 0);
        QCOMPARE(w.readingTotalLabel()->text(), QStringLiteral("Общо време за четене на плана: %1.")
                                                    .arg(durationText(qint64(reading) * 10)));
    }

    // Each preset writes the bytes the command line writes for the same settings; a new
    // folder starts from „Урок в клас“ and says it is not saved yet.
    void presets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("switches");
        // „+ M задачи“ (14) off: every task the lesson has is offered.
        QTest::newRow("Урок в клас") << int(Preset::ClassLesson) << "1,3-10,13,16-26";
        QTest::newRow("Самостоятелна работа") << int(Preset::OwnWork) << "1,3-13,15-26";
        QTest::newRow("Контролна") << int(Preset::Test) << "1,3,7-13,15-26";
        QTest::newRow("Всичко изключено") << int(Preset::AllOff) << "none";
    }
    void presets()
    {
        QFETCH(int, preset);
        QFETCH(QString, switches);
        // A file with everything else: the preset replaces it all but the version and date.
        QCOMPARE(runTool({"--switches", "2,11,27-40", "--keep", "40", "--offer", "3", "--levels",
                          "9,9,9", "--delays", "7,7", "--limits", "1,1", "--reading-factors",
                          "30,30", "--version", "150", "--date", "2025/01/02"}),
                 0);
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        QAction *action = w.presetAction(Preset(preset));
        QVERIFY(action);
        QCOMPARE(action->text(), QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(!action->toolTip().isEmpty());
        // The typed values it replaces are asked about first.
        prompt.answer(ui::Answer::Yes);
        action->trigger();
        QCOMPARE(prompt.seen().size(), 1);
        QVERIFY(prompt.seen().first().text.contains(QStringLiteral("времената на задачи 1, 2, 3")));
        saveWith(prompt, w);

        // The 17 tasks with a statement, kept and offered, at the levels the lesson gives them,
        // with the times the lesson recommends (the pupil's seconds divided by the level's
        // factor).
        QCOMPARE(runTool({"--switches", switches, "--keep", "17", "--levels",
                          "1,1,1,1,1,1,1,1,1,1,1,1,1,2,2,2,2", "--delays",
                          "7,30,40,60,40,50,50,50,60,60,50,50,80,10,10,8,10", "--limits",
                          "20,90,120,180,120,150,150,150,180,180,150,150,240,30,30,24,30",
                          "--version", "150", "--date", "2025/01/02", "-o", "cli.ZFG"}),
                 0);
        QCOMPARE(readFile(QStringLiteral("KAVRI4.ZFG")), readFile(QStringLiteral("cli.ZFG")));
    }

    void newFolder()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        QCOMPARE(o.model->loaded(), SetupModel::Load::NoFile);
        QCOMPARE(o.model->settings(), o.model->presetSettings(Preset::ClassLesson));
        QVERIFY(w.isWindowModified());
        QVERIFY(w.noticeLabel()->isVisible());
        QVERIFY(w.noticeLabel()->text().contains(QStringLiteral("заключен")));
        // Esc asks before the not-yet-saved settings are dropped.
        prompt.answer(ui::Answer::No);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(prompt.seen().size(), 1);
        QVERIFY(prompt.seen().first().text.contains(QStringLiteral("урокът започва заключен")));
        QVERIFY(w.isVisible());

        // „По подразбиране“ sets back one page only.
        click(w, w.switchBox(12));
        type(w, w.keepField(), 3);
        type(w, w.factorField(2), 9);
        prompt.answer(ui::Answer::Yes); // replaces the typed count
        click(w, w.defaultsButton(Page::Tasks));
        QCOMPARE(w.keepField()->value(), o.model->defaults(kToday).keep);
        QVERIFY(w.switchBox(12)->isChecked());
        QCOMPARE(w.factorField(2)->value(), 9);
        click(w, w.defaultsButton(Page::Switches));
        QVERIFY(!w.switchBox(12)->isChecked());
        QCOMPARE(w.factorField(2)->value(), 9);
        prompt.answer(ui::Answer::No); // the typed factor stays
        click(w, w.defaultsButton(Page::Reading));
        QCOMPARE(w.factorField(2)->value(), 9);
        QVERIFY(prompt.seen().last().text.contains(QStringLiteral("коефициентите за четене")));
        prompt.answer(ui::Answer::Yes);
        click(w, w.defaultsButton(Page::Reading));
        QCOMPARE(w.factorField(2)->value(), 1);
        QCOMPARE(o.model->settings(), o.model->defaults(kToday));
    }

    // A new folder's „Урок в клас“ gives each task the time its lesson recommends (stored
    // before the level factor); a row's button and the page's button set them back.
    void recommendedTimes()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        QVERIFY(w.taskName(1)->text().startsWith(QStringLiteral("01. ")));
        QVERIFY(w.taskName(1)->text().size() > 6); // the first words of its statement
        QCOMPARE(w.recommendedButton(14)->accessibleDescription(),
                 QStringLiteral("Препоръчано: 100 с = 1 мин 40 с / 300 с = 5 мин"));
        type(w, w.limitField(14), 45);
        type(w, w.delayField(1), 9);
        click(w, w.recommendedButton(14));
        QCOMPARE(w.limitField(14)->value(), 30);
        QCOMPARE(w.delayField(1)->value(), 9);
        prompt.answer(ui::Answer::Yes); // replaces the typed delay of task 1
        click(w, w.allRecommendedButton());
        QCOMPARE(w.delayField(1)->value(), 7);
        saveWith(prompt, w);
        const auto records = config::decodeFile(readFile(QStringLiteral("KAVRI4.ZFG")));
        QVERIFY(records);
        content::LessonState state = content::builtInLesson();
        QCOMPARE(config::applyConfiguration(readFile(QStringLiteral("KAVRI4.ZFG")), state).status,
                 config::ConfigOutcome::Applied);
        // What the pupil gets: task 1 20 s with guidance after 7, task 14 (level 2) 300 s after
        // 100.
        QCOMPARE(tasks::taskLimitTenths(state, 1), 200);
        QCOMPARE(tasks::taskDelayTenths(state, 1), 70);
        QCOMPARE(tasks::taskLimitTenths(state, 14), 3000);
        QCOMPARE(tasks::taskDelayTenths(state, 14), 1000);
    }

    // The budget line is read by a screen reader as it is shown, and warns in colour and words
    // when the plan and the tasks pass the class hour chosen.
    void budgetLine()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        w.classHourField()->setCurrentIndex(2); // two hours of 40 minutes
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(w.budgetLabel());
        QVERIFY(access);
        const QRegularExpression line(
            QStringLiteral("^Четене (\\d+) мин \\+ задачи (\\d+) мин = (\\d+) мин от 80$"));
        const QRegularExpressionMatch fits = line.match(access->text(QAccessible::Name));
        QVERIFY2(fits.hasMatch(), qPrintable(access->text(QAccessible::Name)));
        QCOMPARE(fits.captured(1).toInt() + fits.captured(2).toInt() >= fits.captured(3).toInt(),
                 true);
        const QColor normal = w.budgetLabel()->palette().color(QPalette::WindowText);
        // Task 1 made longer, so that the plan and the tasks take about 85 minutes: the two
        // hours of 40 are passed, two of 45 still hold them.
        const int reading = fits.captured(1).toInt(), taskMinutes = fits.captured(2).toInt();
        QVERIFY(reading + taskMinutes < 80);
        type(w, w.limitField(1), w.limitField(1)->value() + (85 - reading - taskMinutes) * 60);
        const QString warned = access->text(QAccessible::Name);
        QVERIFY2(warned.contains(QStringLiteral("от 80 — внимание: планът и задачите не се "
                                                "побират в двата учебни часа")),
                 qPrintable(warned));
        QVERIFY(w.budgetLabel()->palette().color(QPalette::WindowText) != normal);
        // Two hours of 45 minutes hold it.
        w.classHourField()->setCurrentIndex(3);
        QVERIFY(access->text(QAccessible::Name).endsWith(QStringLiteral(" мин от 90")));
        QCOMPARE(w.budgetLabel()->palette().color(QPalette::WindowText), normal);
    }

    // Ctrl+Z in any field undoes the window's last change, wherever it was made; Ctrl+Shift+Z
    // redoes it.
    void oneUndoHistory()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        const std::int16_t limit = o.model->settings().limits[0];
        type(w, w.limitField(1), 33);
        type(w, w.factorField(2), 9);
        showPageOf(w, w.versionField());
        w.versionField()->setFocus();
        QTest::keyClick(w.versionField(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.factorField(2)->value(), 1);
        QTest::keyClick(w.versionField(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.limitField(1)->value(), int(limit)); // the "33" typed is one step
        QCOMPARE(o.model->settings().limits[0], limit);
        QTest::keyClick(w.versionField(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.limitField(1)->value(), 33);
        QCOMPARE(o.model->settings().limits[0], 33);
        QCOMPARE(w.factorField(2)->value(), 1);
    }

    // A common reading factor typed and saved at once with Ctrl+S reaches the file.
    void commonFactorSavedAtOnce()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        showPageOf(w, w.allFactorsField());
        w.allFactorsField()->setFocus();
        QTest::keyClick(w.allFactorsField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.allFactorsField(), QStringLiteral("7"));
        prompt.answer(ui::Answer::Ok);
        QTest::keyClick(w.allFactorsField(), Qt::Key_S, Qt::ControlModifier);
        const config::DecodedConfiguration file =
            config::decodeConfiguration(readFile(QStringLiteral("KAVRI4.ZFG")));
        QCOMPARE(file.status, config::DecodedConfiguration::Sound);
        const Settings &saved = file.configuration;
        for (int entry = 1; entry <= o.model->planCount(); ++entry)
            QCOMPARE(saved.factors[std::size_t(entry - 1)], 7);
        QCOMPARE(prompt.seen().size(), 1);
    }

    // The version takes a decimal comma or point; the caption and the file get 1.1.
    void decimalComma_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("comma") << "1,1";
        QTest::newRow("point") << "1.1";
    }
    void decimalComma()
    {
        QFETCH(QString, typed);
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        typeText(w, w.versionField(), typed);
        QCOMPARE(w.versionField()->text(), QStringLiteral("1,10"));
        QVERIFY2(w.captionPreview()->text().contains(QStringLiteral("Версия  1.1 от")),
                 qPrintable(w.captionPreview()->text()));
        saveWith(prompt, w);
        const config::DecodedConfiguration file =
            config::decodeConfiguration(readFile(QStringLiteral("KAVRI4.ZFG")));
        QCOMPARE(file.status, config::DecodedConfiguration::Sound);
        QCOMPARE(file.configuration.version, 110);
    }

    // „Проба“ starts the lesson from a temporary copy with the unsaved settings; the folder's
    // file stays byte for byte (or absent) and nothing lands in the folder.
    void trialRun_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("new folder") << false;
        QTest::newRow("saved file") << true;
    }
    void trialRun()
    {
        QFETCH(bool, fileThere);
        QVERIFY(QDir().mkdir(QStringLiteral("lesson")));
        if (fileThere) QCOMPARE(runTool({"--switches", "1", "-o", "lesson/KAVRI4.ZFG"}), 0);
        const QByteArray before = readFile(QStringLiteral("lesson/KAVRI4.ZFG"));
        QStringList started;
        QString startedIn;
        SetupWindow::setProgramStarter([&](const QStringList &arguments, const QString &folder) {
            started = arguments;
            startedIn = folder;
            return true;
        });
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("lesson"));
        SetupWindow &w = *o.window;
        typeText(w, w.versionField(), QStringLiteral("2,5"));
        const QString preview = w.captionPreview()->text();
        click(w, w.trialButton());
        SetupWindow::setProgramStarter(nullptr);
        QCOMPARE(prompt.seen().size(), 0);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first(), startedIn);
        QVERIFY(!QDir(startedIn).absolutePath().startsWith(
            QDir(QStringLiteral("lesson")).absolutePath()));
        QCOMPARE(readFile(QStringLiteral("lesson/KAVRI4.ZFG")), before);
        QCOMPARE(QDir(QStringLiteral("lesson")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 fileThere ? QStringList{"KAVRI4.ZFG"} : QStringList{});
        QVERIFY(w.isWindowModified()); // still unsaved

        // The lesson in the trial folder opens with the unsaved settings.
        const QString here = QDir::currentPath();
        QVERIFY(QDir::setCurrent(startedIn));
        {
            content::LessonState state = content::builtInLesson();
            zorvik::testing::LessonOnScreen lessonWindow(state);
            QCOMPARE(lessonWindow->windowTitle(), preview);
        }
        QVERIFY(QDir::setCurrent(here));
        QVERIFY(QDir(startedIn).removeRecursively());
    }

    // A lesson folder of another lesson: presets and „По подразбиране“ keep its name, and the
    // command line without --name writes its file.
    void keepsTheLessonsName()
    {
        QString error;
        QVERIFY2(content::exportBuiltInLesson(QStringLiteral("cikli"), &error), qPrintable(error));
        QFile description(QStringLiteral("cikli/lesson.json"));
        QVERIFY(description.open(QIODevice::ReadOnly));
        QByteArray json = description.readAll();
        description.close();
        json.replace("\"KAVRI4\"", "\"CIKLI\"");
        QVERIFY(writeFile(QStringLiteral("cikli/lesson.json"), json));
        QCOMPARE(content::lessonOfFolder(QStringLiteral("cikli")).lessonName(),
                 QStringLiteral("CIKLI"));

        {
            ScriptedPrompt prompt;
            SetupModel model(content::lessonOfFolder(QStringLiteral("cikli")));
            model.open(QStringLiteral("cikli"), kToday);
            SetupWindow w(model);
            w.show();
            for (const PresetInfo &info : zorvik::setup::presets()) {
                w.presetAction(info.preset)->trigger();
                QCOMPARE(model.settings().name, QStringLiteral("CIKLI"));
            }
            click(w, w.defaultsButton(Page::Version));
            QCOMPARE(model.settings().name, QStringLiteral("CIKLI"));
            saveWith(prompt, w);
        }
        auto records = config::decodeFile(readFile(QStringLiteral("cikli/CIKLI.ZFG")));
        QVERIFY(records);
        QCOMPARE(config::decodeName(records->at(3)), QStringLiteral("CIKLI"));

        // The command line in the folder, without --name.
        QVERIFY(QFile::remove(QStringLiteral("cikli/CIKLI.ZFG")));
        QProcess p;
        p.setWorkingDirectory(QStringLiteral("cikli"));
        p.start(QStringLiteral(ZORVIK_SETUP_BIN), {"--switches", "1,3-26"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardError(), QByteArray());
        records = config::decodeFile(readFile(QStringLiteral("cikli/CIKLI.ZFG")));
        QVERIFY(records);
        QCOMPARE(config::decodeName(records->at(3)), QStringLiteral("CIKLI"));
        QVERIFY(!QFile::exists(QStringLiteral("cikli/KAVRI4.ZFG")));
    }

    // Help where it is needed: a tooltip on every switch and field, F1 and „Помощ“.
    void help()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        for (QWidget *control : w.findChildren<QWidget *>()) {
            if (qobject_cast<QCheckBox *>(control) || qobject_cast<QAbstractSpinBox *>(control))
                QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->accessibleName()));
        }
        QVERIFY(w.levelField(1)->toolTip().contains(QStringLiteral("повишена трудност")));
        prompt.answer(ui::Answer::Ok);
        w.keepField()->setFocus();
        QTest::keyClick(w.keepField(), Qt::Key_F1);
        prompt.answer(ui::Answer::Ok);
        QTest::mouseClick(w.helpButton(), Qt::LeftButton);
        QCOMPARE(prompt.seen().size(), 2);
        QCOMPARE(prompt.seen().at(0).text, messages::setup::help().text);
        QCOMPARE(prompt.seen().at(1).text, messages::setup::help().text);
        QVERIFY(w.isVisible());
    }

    // Heard right: the reading factors by their rows' labels, the scroll bars named, the
    // common factor shown, the version as the caption shows it.
    void heardAndRead()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        for (int entry = 1; entry <= o.model->planCount(); ++entry) {
            const QString label = o.model->planEntry(entry).trimmed().section(u' ', 0, 0);
            QCOMPARE(w.factorField(entry)->accessibleName(),
                     QStringLiteral("Коефициент, точка ") + label);
            QCOMPARE(w.factorField(entry)->accessibleDescription(),
                     QStringLiteral("→ ") + w.readingResult(entry)->text());
        }
        QVERIFY(o.model->planCount() >= 8);
        QCOMPARE(w.factorField(5)->accessibleName(), QStringLiteral("Коефициент, точка 4а)"));
        for (QScrollArea *area : w.findChildren<QScrollArea *>())
            QVERIFY(area->verticalScrollBar()->accessibleName().startsWith(
                QStringLiteral("Превъртане на страницата „")));
        // One factor for all: shown in the common field.
        for (int entry = 1; entry <= o.model->planCount(); ++entry)
            type(w, w.factorField(entry), 4);
        QCOMPARE(w.allFactorsField()->value(), 4);
        typeText(w, w.versionField(), QStringLiteral("0.96"));
        QCOMPARE(o.model->settings().version, 96);
        QVERIFY(w.captionPreview()->text().contains(QStringLiteral("Версия  .96 от")));
    }

    // The date field is heard as the date it shows, by its label's name, with the date's number
    // as its value (Qt's own spin box said 0), also after a change by key.
    void dateHeard()
    {
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        QDateEdit *field = o.window->dateField();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::SpinBox);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Дата на версията"));
        auto heard = [iface] {
            QAccessibleTextInterface *text = iface->textInterface();
            QAccessibleValueInterface *value = iface->valueInterface();
            if (!text || !value) return QString();
            return QStringLiteral("%1|%2|%3")
                .arg(iface->text(QAccessible::Value), text->text(0, text->characterCount()),
                     value->currentValue().toString());
        };
        QCOMPARE(heard(), QStringLiteral("2026/12/13|2026/12/13|20261213"));

        field->setFocus();
        field->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->date(), QDate(2026, 12, 14));
        QCOMPARE(heard(), QStringLiteral("2026/12/14|2026/12/14|20261214"));
        // The day is the selected part of the text, as a reader of the selection says it.
        int start = -1;
        int end = -1;
        iface->textInterface()->selection(0, &start, &end);
        QCOMPARE(iface->textInterface()->text(start, end), QStringLiteral("14"));
        // Each character is placed inside the field, left to right, and found again there.
        QTabWidget *pages = o.window->pages();
        for (int p = 0; p < pages->count(); ++p) {
            if (pages->widget(p)->isAncestorOf(field)) pages->setCurrentIndex(p);
        }
        QVERIFY(field->isVisible());
        const QRect onScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
        int left = onScreen.left();
        for (int k = 0; k < iface->textInterface()->characterCount(); ++k) {
            const QRect r = iface->textInterface()->characterRect(k);
            QVERIFY2(onScreen.contains(r) && r.left() >= left, qPrintable(QString::number(k)));
            QCOMPARE(iface->textInterface()->offsetAtPoint(r.center()), k);
            left = r.right();
        }
        // The value can be set as a number; a number that is no date leaves the date.
        iface->valueInterface()->setCurrentValue(20270304);
        QCOMPARE(field->date(), QDate(2027, 3, 4));
        iface->valueInterface()->setCurrentValue(20271304);
        QCOMPARE(field->date(), QDate(2027, 3, 4));
        QCOMPARE(o.model->settings().date, 20270304);
    }

    // The window never opens larger than the screen: at 1024×768 with scale 2 (512×384), the
    // whole window and its "Запис" and "Отказ" are on the screen; narrower than designed, its
    // texts keep their size, wrap, and every page shows them whole, none under its scroll bar.
    void fitsSmallScreens_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::newRow("1024×768 at scale 2") << QRect(0, 0, 512, 384);
        QTest::newRow("1366×768 at scale 2") << QRect(0, 0, 683, 384);
        QTest::newRow("1024×768 at scale 1.5") << QRect(0, 0, 683, 512);
        QTest::newRow("a panel on the left") << QRect(48, 0, 976, 740);
    }
    void fitsSmallScreens()
    {
        QFETCH(QRect, available);
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        SetupWindow &w = *o.window;
        w.fitInto(available);
        QApplication::processEvents();
        QVERIFY2(available.contains(w.geometry()), qPrintable(QStringLiteral("%1,%2 %3×%4")
                                                                  .arg(w.x())
                                                                  .arg(w.y())
                                                                  .arg(w.width())
                                                                  .arg(w.height())));
        for (QWidget *button :
             {static_cast<QWidget *>(w.saveButton()), static_cast<QWidget *>(w.cancelButton())}) {
            const QRect inWindow(button->mapTo(&w, QPoint(0, 0)), button->size());
            QVERIFY2(w.rect().contains(inWindow), qPrintable(button->accessibleName()));
        }
        // The texts keep their size, as large as the controls beside them (a scaled screen
        // enlarges both alike): they wrap.
        QCOMPARE(w.saveButton()->font().pointSizeF(), QApplication::font().pointSizeF());
        QCOMPARE(w.switchBox(16)->font().pointSizeF(), QApplication::font().pointSizeF());
        QTabWidget *pages = w.pages();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            const QStringList clipped = ui::clippedTexts(&w);
            QVERIFY2(clipped.isEmpty(),
                     qPrintable(pages->tabText(i) + u'\n' + clipped.join(u'\n')));
        }
    }

    // Qt's own texts in Bulgarian, in both programs: the context menu of a setup field and
    // of the lesson's answer field.
    void qtTextsInBulgarian()
    {
        QVERIFY2(QFile::exists(ui::qtTranslationFile()), qPrintable(ui::qtTranslationFile()));
        QVERIFY(ui::installQtTranslation());
        ScriptedPrompt prompt;
        Opened o = openFolder(QStringLiteral("."));
        QLineEdit *setupEdit = o.window->keepField()->findChild<QLineEdit *>();
        QVERIFY(setupEdit);
        ui::TextField answer;
        for (QMenu *menu : {setupEdit->createStandardContextMenu(),
                            static_cast<QPlainTextEdit &>(answer).createStandardContextMenu()}) {
            QStringList texts;
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator()) texts << action->text();
            }
            QVERIFY(texts.size() >= 5);
            for (const char *english : {"&Undo", "&Copy", "Select All", "&Paste"})
                QVERIFY2(!texts.contains(QString::fromLatin1(english)),
                         qPrintable(texts.join(u'|')));
            // Every entry is written in Cyrillic.
            for (const QString &text : texts)
                QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[а-яА-Я]"))),
                         qPrintable(text));
            delete menu;
        }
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
        }
        for (const ui::DriveType type : {ui::DriveFixed, ui::DriveRemovable}) {
            drive = type;
            Opened fine = openFolder(QStringLiteral("."));
            click(*fine.window, fine.window->switchBox(12));
            QVERIFY(!fine.window->driveWarningLabel()->isVisible());
        }
        QCOMPARE(prompt.seen().size(), 0);
    }
};

QTEST_MAIN(TestSetupWindow)
#include "test_setup_window.moc"
