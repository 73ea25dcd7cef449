// The lesson session with no window at all: the plan read, a whole task taken, and the lesson
// left with its report. The program runs without a widget application here, so a window built
// on the way would fail the test.

#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "core/cp1251.h"
#include "lesson/lessonsession.h"
#include "scriptedprompt.h"
#include "tempcwd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zorvik;
using lesson::ReadingEvent;
using tasks::TaskEvent;
using zorvik::testing::ScriptedPrompt;
using zorvik::testing::TempCwd;

namespace {

// A lesson started in the current folder, with no configuration file there (the start-up says
// so, and the scripted Ok takes it), the plan open, guidance and solutions shown and the report
// switched on.
content::LessonState reportingLesson(ScriptedPrompt &prompt)
{
    prompt.answer(ui::Answer::Ok);
    content::LessonState state = content::builtInLesson();
    for (int on : {5, 6, 10, 12})
        content::setItem(state.switchList, on, QStringLiteral("1"));
    return state;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLessonSession : public QObject
{
    Q_OBJECT
  private slots:
    // The pupil reads every plan point to its end, takes task 2 until its time runs out, and
    // leaves: the report holds what was typed.
    void wholeTaskThenLeaveWithReport()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = reportingLesson(prompt);
        lesson::LessonSession session(state);
        session.start();
        QCOMPARE(prompt.seen().size(), 1); // no configuration file here, said once
        const lesson::ReadingModel &reading = session.reading();
        QVERIFY(reading.planCount() >= 8);
        QVERIFY(!reading.tasksAvailable()); // the plan is read first

        // Every point chosen and its reading time counted down; what a screen reader hears is
        // kept.
        QSignalSpy drawn(&session, &lesson::LessonSession::readingChanged);
        QStringList heard;
        for (int row = 1; row <= reading.planCount(); ++row) {
            session.choose(row);
            QCOMPARE(reading.chosenRow(), row);
            for (int guard = 0; reading.planSeen(row) == 0 && guard < 1000; ++guard) {
                session.countdownStep();
                const auto events = drawn.last().at(0).value<lesson::ReadingEvents>();
                if (const QString news = session.readingNews(events); !news.isEmpty())
                    heard << news;
            }
            QCOMPARE(reading.planSeen(row), 1);
        }
        QCOMPARE(reading.rowsLeft(), 0);
        QVERIFY(reading.tasksAvailable());
        QCOMPARE(heard.size(), reading.planCount()); // one news for each point's end
        QVERIFY(heard.last().contains(QStringLiteral("Планът е преминат.")));
        QCOMPARE(heard.filter(QStringLiteral("Задачи/Речник е достъпно.")).size(), 1);

        // Task 2: shown, answered, its countdown run out to the author's solution.
        tasks::TaskModel &task = session.tasks();
        QVERIFY(!task.asksDifficulty(2));
        task.chooseTask(2);
        const tasks::TaskEvents shown = task.showTask(2, QString());
        QVERIFY(shown.contains(TaskEvent::TaskShown));
        QVERIFY(shown.contains(TaskEvent::CountdownStarted));
        QCOMPARE(task.shownTask(), 2);
        QVERIFY(!task.statement().trimmed().isEmpty());
        const QString answer = QStringLiteral("ако x > 0, то „положително“");
        task.storeAnswer(answer);

        tasks::TaskEvents seen;
        for (qint64 guard = task.remainingTenths() + 10; guard > 0 && !task.solutionDone(); --guard)
            seen << task.tick();
        QVERIFY(task.solutionDone());
        QVERIFY(task.answerLocked());
        const auto at = [&seen](TaskEvent e) { return seen.indexOf(e); };
        QVERIFY(at(TaskEvent::GuidanceShown) >= 0);
        QVERIFY(at(TaskEvent::GuidanceShown) < at(TaskEvent::TimeUp));
        QVERIFY(at(TaskEvent::TimeUp) < at(TaskEvent::SolutionShown));
        QVERIFY(!task.guidance().isEmpty());
        QVERIFY(!task.solution().isEmpty());

        // Leaving: the report is written, said, and the lesson ends once.
        QSignalSpy left(&session, &lesson::LessonSession::left);
        QVERIFY(session.leave());
        QCOMPARE(session.reportWords(), QStringLiteral("Отчетът е записан във файла OTCHET.TXT."));
        QCOMPARE(fileBytes(cwd.file("OTCHET.TXT")),
                 ui::toCp1251(QStringLiteral("Има въведен текст по следните задачи:\r\n"
                                             "Задача  2\r\n") +
                              answer + QStringLiteral("\r\n")));
        session.finish();
        session.finish();
        QCOMPARE(left.count(), 1);
        QCOMPARE(prompt.seen().size(), 1); // nothing asked on the way
    }

    // The system ends the lesson: the report is written without a question, and a failure to
    // write it goes to the terminal, never to a message box nobody is there to answer.
    void endedBySystem()
    {
        for (const bool blocked : {false, true}) {
            TempCwd cwd;
            ScriptedPrompt prompt;
            content::LessonState state = reportingLesson(prompt);
            lesson::LessonSession session(state);
            session.start();
            state.listUn3[3] = QStringLiteral("отговор");
            if (blocked) QVERIFY(QDir(cwd.path()).mkdir(QStringLiteral("OTCHET.TXT")));
            session.startReading();
            QSignalSpy left(&session, &lesson::LessonSession::left);
            session.endBySystem();
            session.endBySystem();
            session.writeReportAtExit(); // the program ending afterwards writes nothing more
            QCOMPARE(left.count(), 1);
            QVERIFY(!session.readingTimer()->isActive());
            QCOMPARE(prompt.seen().size(), 1);
            QCOMPARE(QFileInfo(cwd.file("OTCHET.TXT")).isFile(), !blocked);
            if (!blocked)
                QCOMPARE(fileBytes(cwd.file("OTCHET.TXT")),
                         ui::toCp1251("Има въведен текст по следните задачи:\r\nЗадача  3\r\n"
                                      "отговор\r\n"));
        }
    }
};

QTEST_GUILESS_MAIN(TestLessonSession)
#include "test_lesson_session.moc"
