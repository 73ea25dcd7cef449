// The start of a lesson as main() starts it: which lesson a folder plays, where its files go,
// what a broken lesson or a folder without settings asks, and leaving through "Изход".

#include "content/lessonfolder.h"
#include "core/cp1251.h"
#include "core/drive.h"
#include "core/files.h"
#include "scriptedprompt.h"
#include "setupmodel.h"
#include "start.h"
#include "tasks/taskswindow.h"
#include "tempcwd.h"
#include "ui/widgets.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace zorvik;
using zorvik::testing::ScriptedPrompt;
using zorvik::testing::TempCwd;

namespace {

// Changes top fields of lesson.json of a lesson folder.
void setFields(const QString &folder, const QList<std::pair<QString, QString>> &fields)
{
    QFile file(QDir(folder).filePath(QStringLiteral("lesson.json")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject lesson = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    for (const auto &[field, value] : fields)
        lesson[field] = value;
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(lesson).toJson());
}

QAction *menu(QObject *window, const char *name)
{
    auto *action = window->findChild<QAction *>(QLatin1String(name));
    if (!action) qFatal("no menu entry %s", name);
    return action;
}

// Writes a configuration file with the setup tool, as a teacher does.
bool runSetup(const QStringList &arguments)
{
    QProcess setup;
    setup.start(QStringLiteral(ZORVIK_SETUP), arguments);
    if (!setup.waitForFinished(30000) || setup.exitCode() != 0) {
        qWarning("zorvik-setup: %s", setup.readAllStandardError().constData());
        return false;
    }
    return true;
}

const QString kMessage1Start = QStringLiteral("1\r\nЛипсва съответстващ конфигурационен файл");

} // namespace

class TestStart : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
    }
    void cleanup() { ui::setDriveTypeProbe(nullptr); }

    // A folder without a lesson plays the built-in one there; the folder becomes the current
    // directory, where the configuration is looked for (message 1: there is none).
    void folderWithoutLessonPlaysTheBuiltInOne()
    {
        TempCwd cwd;
        QVERIFY(QDir(cwd.path()).mkdir(QStringLiteral("class 7a")));
        const QString folder = cwd.file(QStringLiteral("class 7a"));
        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::Ok);
        const auto lesson = app::startLesson(folder);
        QVERIFY(lesson);
        QVERIFY(lesson->builtIn);
        QCOMPARE(lesson->folder, QDir(folder).absolutePath());
        QCOMPARE(QDir::currentPath(), QDir(folder).absolutePath());
        QCOMPARE(prompt.seen().size(), 1);
        QVERIFY(prompt.seen().first().text.startsWith(kMessage1Start));
        QVERIFY(lesson->window->isVisible());
        QCOMPARE(lesson->state.lessonName(), QStringLiteral("KAVRI4"));

        // "Изход" through its menu entry: No goes on, Yes leaves (main() then ends).
        QSignalSpy left(&(lesson->window.get())->session(), &lesson::LessonSession::left);
        prompt.answer(ui::Answer::No);
        menu(lesson->window.get(), "Izhod")->trigger();
        QCOMPARE(left.count(), 0);
        prompt.answer(ui::Answer::Yes);
        menu(lesson->window.get(), "Izhod")->trigger();
        QCOMPARE(left.count(), 1);
    }

    // A lesson of its own, with another name and topic: its configuration file, its saved
    // tasks and its report carry its name and stay in its folder.
    void exportedLessonPlaysUnderItsOwnName()
    {
        TempCwd cwd;
        const QString folder = cwd.file(QStringLiteral("moyurok"));
        QString error;
        QVERIFY2(content::exportBuiltInLesson(folder, &error), qPrintable(error));
        setFields(folder, {{QStringLiteral("name"), QStringLiteral("MOYUROK")},
                           {QStringLiteral("topic"), QStringLiteral("Моят урок")}});
        // The built-in lesson's configuration beside it is not this lesson's.
        QVERIFY(runSetup({QStringLiteral("--name"), QStringLiteral("KAVRI4"), QStringLiteral("-o"),
                          QDir(folder).filePath(QStringLiteral("KAVRI4.ZFG"))}));
        QVERIFY(runSetup({QStringLiteral("--name"), QStringLiteral("MOYUROK"),
                          QStringLiteral("--switches"), QStringLiteral("1,3-16,19-26"),
                          QStringLiteral("--version"), QStringLiteral("120"), QStringLiteral("-o"),
                          QDir(folder).filePath(QStringLiteral("MOYUROK.ZFG"))}));

        ScriptedPrompt prompt;
        app::StartOptions options;
        options.offerSetup = true; // a fitting configuration: nothing is offered
        options.openSetup = [](const QString &) {
            [] { QFAIL("the setup window was opened"); }();
            return true;
        };
        const auto lesson = app::startLesson(folder, options);
        QVERIFY(lesson);
        QVERIFY(!lesson->builtIn);
        QVERIFY(prompt.seen().isEmpty());
        lesson::LessonWindow *w = lesson->window.get();
        QCOMPARE(w->session().configOutcome().status, config::ConfigOutcome::Applied);
        QVERIFY(w->windowTitle().contains(QStringLiteral(" Моят урок  Версия  1.2 от ")));

        menu(w, "mnu_Wyprosi")->trigger();
        tasks::TasksWindow *t = w->session().tasksWindow();
        QVERIFY(t->isVisible());
        auto *answer = t->findChild<QWidget *>(QStringLiteral("Text_Un(0)"));
        QTest::keyClicks(answer, QStringLiteral("moyat otgovor"));
        menu(t, "mnu_ZapReshen(2)")->trigger();
        QCOMPARE(QFile(QDir(folder).filePath(QStringLiteral("MOYUROK_01.TXT"))).size(),
                 qint64(QByteArray("moyat otgovor").size()));
        menu(t, "mnu_IzhodN")->trigger();

        QSignalSpy left(&(w)->session(), &lesson::LessonSession::left);
        prompt.answer(ui::Answer::Yes);
        menu(w, "Izhod")->trigger();
        QCOMPARE(left.count(), 1);
        QFile report(QDir(folder).filePath(QStringLiteral("OTCHET.TXT")));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QVERIFY(report.readAll().endsWith(QByteArray("moyat otgovor\r\n")));
        QVERIFY(!QFile::exists(cwd.file(QStringLiteral("OTCHET.TXT"))));
    }

    // Every lesson the program carries, exported and set up in its folder under its own name,
    // plays with its topic in the caption and no message; its tasks window opens.
    void everyCarriedLessonPlaysFromItsFolder()
    {
        for (const content::CarriedLesson &carried : content::carriedLessons()) {
            TempCwd cwd;
            const QString folder = cwd.file(carried.name.toLower());
            QString error;
            QVERIFY2(content::exportLesson(carried.name, folder, &error), qPrintable(error));
            QVERIFY(runSetup({QStringLiteral("--name"), carried.name, QStringLiteral("--switches"),
                              QStringLiteral("1,3-26"), QStringLiteral("-o"),
                              QDir(folder).filePath(carried.name + QStringLiteral(".ZFG"))}));
            ScriptedPrompt prompt;
            const auto lesson = app::startLesson(folder);
            QVERIFY2(lesson, qPrintable(carried.name));
            QVERIFY(!lesson->builtIn);
            QVERIFY2(prompt.seen().isEmpty(), qPrintable(carried.name));
            QCOMPARE(lesson->state.lessonName(), carried.name);
            QVERIFY(lesson->window->windowTitle().contains(carried.topic));
            menu(lesson->window.get(), "mnu_Wyprosi")->trigger();
            QCOMPARE(lesson->window->session().tasksWindow()->windowTitle(),
                     lesson->state.tasksWindowCaption);
            lesson->window->session().tasksWindow()->close();
        }
    }

    // A lesson names its own teacher's and authors' menu entries and its tasks window.
    void lessonNamesItsMenusAndTasksWindow()
    {
        TempCwd cwd;
        const QString folder = cwd.file(QStringLiteral("cikli"));
        QString error;
        QVERIFY2(content::newLesson(folder, QStringLiteral("CIKLI"), &error), qPrintable(error));
        for (const char *text :
             {"point-01", "term-01", "task-01-statement", "task-01-solution", "teacher-3"}) {
            QFile file(
                QDir(folder).filePath(QStringLiteral("texts/%1.txt").arg(QLatin1String(text))));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Текст.\n");
        }
        QFile file(QDir(folder).filePath(QStringLiteral("lesson.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject lessonJson = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonArray teacher = lessonJson.value(QStringLiteral("teacherTexts")).toArray();
        QJsonObject third = teacher.at(2).toObject();
        third[QStringLiteral("menu")] = QStringLiteral("Очаквани резултати");
        teacher[2] = third;
        lessonJson[QStringLiteral("teacherTexts")] = teacher;
        lessonJson[QStringLiteral("tasksWindowCaption")] = QStringLiteral("Цикли - задачи");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(lessonJson).toJson());
        file.close();
        QVERIFY(content::checkLesson(folder).isEmpty());
        QVERIFY(
            runSetup({QStringLiteral("--name"), QStringLiteral("CIKLI"),
                      QStringLiteral("--switches"), QStringLiteral("1,3-26"), QStringLiteral("-o"),
                      QDir(folder).filePath(QStringLiteral("CIKLI.ZFG"))}));

        ScriptedPrompt prompt;
        const auto lesson = app::startLesson(folder);
        QVERIFY(lesson);
        QVERIFY(prompt.seen().isEmpty());
        lesson::LessonWindow *w = lesson->window.get();
        QCOMPARE(ui::caption(menu(w, "Sydyrv_pla(3)")), QStringLiteral("Очаквани резултати"));
        QCOMPARE(ui::caption(menu(w, "Sydyrv_pla(4)")), QStringLiteral("Продължителност на урока"));
        QCOMPARE(ui::caption(menu(w, "awtori(2)")), QStringLiteral("Автор на урока"));
        menu(w, "mnu_Wyprosi")->trigger();
        QCOMPARE(w->session().tasksWindow()->windowTitle(), QStringLiteral("Цикли - задачи"));
    }

    // The setup window's model on a folder with a lesson of its own: it writes the file under
    // that lesson's name, and the lesson takes it.
    void setupWorksUnderTheFolderLessonName()
    {
        TempCwd cwd;
        QString error;
        QVERIFY2(content::exportBuiltInLesson(cwd.path(), &error), qPrintable(error));
        setFields(cwd.path(), {{QStringLiteral("name"), QStringLiteral("MOYUROK")}});

        setup::SetupModel model(content::lessonOfFolder(cwd.path()));
        QCOMPARE(model.open(cwd.path(), QDate(2026, 12, 13)), setup::SetupModel::Load::NoFile);
        QCOMPARE(model.filePath(), QDir(cwd.path()).filePath(QStringLiteral("MOYUROK.ZFG")));
        setup::Settings settings = model.settings();
        settings.switches[9] = true; // switch 10: the plan is open
        settings.version = 250;
        model.setSettings(settings);
        QVERIFY2(model.save(&error), qPrintable(error));

        ScriptedPrompt prompt;
        const auto lesson = app::startLesson(cwd.path());
        QVERIFY(lesson);
        QVERIFY(prompt.seen().isEmpty());
        QCOMPARE(lesson->window->session().configOutcome().status, config::ConfigOutcome::Applied);
        QVERIFY(lesson->state.switchOn(content::Switch::Plan));
        QVERIFY(lesson->window->windowTitle().contains(QStringLiteral("  Версия  2.5 от ")));
    }

    // A lesson that fails the check is never half-shown: the folder and its first problem are
    // told, and the built-in lesson is offered.
    void brokenLessonOffersTheBuiltInOne()
    {
        TempCwd cwd;
        QString error;
        QVERIFY2(content::exportBuiltInLesson(cwd.path(), &error), qPrintable(error));
        setFields(cwd.path(), {{QStringLiteral("topic"), QStringLiteral("Моят урок")}});
        QVERIFY(QFile::remove(cwd.file(QStringLiteral("pictures/picture-13.gif"))));
        QVERIFY(QFile::remove(cwd.file(QStringLiteral("pictures/picture-09.gif"))));

        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::No);
        QVERIFY(!app::startLesson(cwd.path()));
        QCOMPARE(prompt.seen().size(), 1);
        const ui::Message asked = prompt.seen().first();
        QCOMPARE(asked.title, QStringLiteral("Електронен урок"));
        QCOMPARE(asked.text, QStringLiteral("Урокът в папката „%1“ не може да бъде показан:\r\n"
                                            "pictures/picture-09.gif, картина 9: файлът липсва\r\n"
                                            "(zorvik-lesson check изброява всички грешки)\r\n\r\n"
                                            "Да започне ли вграденият урок?")
                                 .arg(QDir::toNativeSeparators(cwd.path())));
        QCOMPARE(asked.buttons, ui::Buttons::YesNo);
        QCOMPARE(asked.icon, ui::Icon::Critical);

        prompt.clear();
        prompt.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
        const auto lesson = app::startLesson(cwd.path());
        QVERIFY(lesson);
        QVERIFY(lesson->builtIn);
        QCOMPARE(lesson->state.planZorvik.value(0), QStringLiteral("Разклонени алгоритми"));
        QCOMPARE(prompt.seen().size(), 2);
        QVERIFY(prompt.seen().last().text.startsWith(kMessage1Start));
    }

    // One folder, one lesson at a time: a second start there says which folder and that its
    // lesson is open, and touches no file; the lock ends with the first lesson, and leaves
    // nothing in the folder.
    void secondStartInTheSameFolderIsRefused()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::Ok);
        auto first = app::startLesson(cwd.path());
        QVERIFY(first);
        const auto entries = [&cwd] {
            QStringList listed;
            for (const QFileInfo &entry : QDir(cwd.path())
                                              .entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot))
                listed << entry.fileName() + QLatin1Char(' ') +
                              entry.lastModified().toString(Qt::ISODateWithMs);
            return listed;
        };
        const QStringList before = entries();

        prompt.clear();
        prompt.answer(ui::Answer::Ok);
        QVERIFY(!app::startLesson(cwd.path()));
        QCOMPARE(prompt.seen().size(), 1);
        QCOMPARE(prompt.seen().first().text,
                 QStringLiteral("Урокът в папката „%1“ вече е отворен.\r\nВ една папка урокът "
                                "може да е отворен само веднъж: продължете в отворения урок или "
                                "го затворете и започнете отново.")
                     .arg(QDir::toNativeSeparators(cwd.path())));
        QCOMPARE(prompt.seen().first().icon, ui::Icon::Critical);
        QCOMPARE(entries(), before);

        // Another folder is free meanwhile; this one once the first lesson is gone.
        QVERIFY(QDir(cwd.path()).mkdir(QStringLiteral("other")));
        prompt.clear();
        prompt.answer(ui::Answer::Ok);
        QVERIFY(app::startLesson(cwd.file(QStringLiteral("other"))));
        first.reset();
        prompt.clear();
        prompt.answer(ui::Answer::Ok);
        QVERIFY(app::startLesson(cwd.path()));
        QVERIFY(prompt.seen().first().text.startsWith(kMessage1Start));
    }

    // The folder deleted and made again: the lesson follows it with its lock, so a second start
    // there is refused.
    void remadeFolderIsFollowedWithItsLock()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        const QString folder = cwd.file(QStringLiteral("lesson"));
        QVERIFY(QDir().mkdir(folder));
        prompt.answer(ui::Answer::Ok);
        auto first = app::startLesson(folder);
        QVERIFY(first);
        QVERIFY(QDir(folder).removeRecursively() && QDir().mkdir(folder));
        QVERIFY(ui::writeWholeFile(QStringLiteral("KAVRI4_01.TXT"), "A"));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/KAVRI4_01.TXT")));
        prompt.clear();
        prompt.answer(ui::Answer::Ok);
        QVERIFY(!app::startLesson(folder));
        QVERIFY(prompt.seen().first().text.contains(QStringLiteral("вече е отворен")));
    }

    void missingFolderIsTold()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::Ok);
        QVERIFY(!app::startLesson(cwd.file(QStringLiteral("nowhere"))));
        QCOMPARE(prompt.seen().size(), 1);
        QCOMPARE(prompt.seen().first().text,
                 QStringLiteral("Папката на урока „%1“ не съществува или не може да бъде отворена.")
                     .arg(QDir::toNativeSeparators(cwd.file(QStringLiteral("nowhere")))));
        QCOMPARE(QDir::currentPath(), cwd.path());
    }

    // From the desktop menu, after message 1 in the folder the teacher chose, the setup window
    // is offered on that folder.
    void setupOfferedAfterMessageOne_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("starts");
        QTest::newRow("Yes opens the setup window") << true << true;
        QTest::newRow("No goes on with the lesson") << false << true;
        QTest::newRow("Yes, but the setup program cannot start") << true << false;
    }
    void setupOfferedAfterMessageOne()
    {
        QFETCH(bool, yes);
        QFETCH(bool, starts);
        TempCwd cwd;
        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::Ok).answer(yes ? ui::Answer::Yes : ui::Answer::No);
        if (!starts) prompt.answer(ui::Answer::Ok);
        QStringList opened;
        app::StartOptions options;
        options.offerSetup = true;
        options.openSetup = [&](const QString &folder) {
            opened << folder;
            return starts;
        };
        const auto lesson = app::startLesson(cwd.path(), options);
        QVERIFY(lesson);
        QCOMPARE(prompt.seen().size(), starts ? 2 : 3);
        QCOMPARE(prompt.seen().at(1).text,
                 QStringLiteral("Урокът в папката „%1“ още няма своя настройка.\r\n"
                                "Да се отвори ли прозорецът за настройка на урока в нея?")
                     .arg(QDir::toNativeSeparators(cwd.path())));
        QCOMPARE(prompt.seen().at(1).buttons, ui::Buttons::YesNo);
        QCOMPARE(opened, yes ? QStringList{cwd.path()} : QStringList{});
        if (!starts) {
            QVERIFY(prompt.seen().last().text.startsWith(
                QStringLiteral("Прозорецът за настройка не може да бъде отворен")));
            QCOMPARE(prompt.seen().last().buttons, ui::Buttons::Ok);
        }
        QVERIFY(lesson->window->isVisible());
    }

    // From the desktop menu a new folder is first asked about: the loop lesson copied into it
    // plays from the folder (and its setup is offered); played without a copy it leaves the
    // folder as it was and offers no setup, which would set up the default lesson; "Не" keeps
    // the default lesson as before.
    void menuFolderAsksWhichLesson_data()
    {
        QTest::addColumn<QList<ui::Answer>>("answers");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fromFolder");
        QTest::addColumn<bool>("setupOffered");
        using A = ui::Answer;
        QTest::newRow("loops, copied") << QList<A>{A::Yes, A::Yes} << "CIKLI" << true << true;
        QTest::newRow("loops, played") << QList<A>{A::Yes, A::No} << "CIKLI" << false << false;
        QTest::newRow("default kept") << QList<A>{A::No} << "KAVRI4" << false << true;
    }
    void menuFolderAsksWhichLesson()
    {
        QFETCH(QList<ui::Answer>, answers);
        QFETCH(QString, name);
        QFETCH(bool, fromFolder);
        QFETCH(bool, setupOffered);
        TempCwd cwd;
        ScriptedPrompt prompt;
        for (ui::Answer a : answers)
            prompt.answer(a);
        prompt.answer(ui::Answer::Ok); // message 1: no configuration yet
        if (setupOffered) prompt.answer(ui::Answer::No);
        app::StartOptions options;
        options.offerSetup = true;
        options.askLesson = true;
        options.openSetup = [](const QString &) { return true; };
        auto lesson = app::startLesson(cwd.path(), options);
        QVERIFY(lesson);
        QCOMPARE(prompt.unexpected(), 0);
        QCOMPARE(prompt.pending(), 0);
        const ui::Message &first = prompt.seen().first();
        QCOMPARE(first.buttons, ui::Buttons::YesNo);
        QCOMPARE(first.defaultButton, 2);
        QVERIFY(first.text.contains(QStringLiteral("„Циклични алгоритми“")));
        QVERIFY(prompt.seen().at(answers.size()).text.startsWith(kMessage1Start));
        QCOMPARE(lesson->state.lessonName(), name);
        QCOMPARE(lesson->builtIn, !fromFolder);
        QCOMPARE(content::holdsLesson(cwd.path()), fromFolder);
        QVERIFY(lesson->window->isVisible());

        // The next start of that folder from the menu: a copy plays without a question.
        if (fromFolder) {
            const QString folder = lesson->folder;
            lesson.reset(); // its folder's lock goes with it
            ScriptedPrompt again;
            again.answer(ui::Answer::Ok).answer(ui::Answer::No);
            const auto next = app::startLesson(folder, options);
            QVERIFY(next);
            QVERIFY(again.seen().first().text.startsWith(kMessage1Start));
            QCOMPARE(next->state.lessonName(), name);
        }
    }

    // Without zorvik-setup beside the program or on the PATH, "Да" is answered with a message,
    // not with nothing at all.
    void missingSetupProgramIsTold()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        prompt.answer(ui::Answer::Ok).answer(ui::Answer::Yes).answer(ui::Answer::Ok);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray());
        app::StartOptions options;
        options.offerSetup = true; // the default way of opening the setup window
        const auto lesson = app::startLesson(cwd.path(), options);
        qputenv("PATH", path);
        QVERIFY(lesson);
        QCOMPARE(prompt.seen().size(), 3);
        QVERIFY(prompt.seen().last().text.contains(QLatin1String("zorvik-setup")));
    }
};

QTEST_MAIN(TestStart)
#include "test_start.moc"
