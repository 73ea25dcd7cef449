// One whole lesson, played as a class plays it, started as main() starts it: the built-in
// lesson, the lesson window and, through it, every other window, in a folder whose
// configuration file the teacher's setup tool has written. The stages are the moments a class
// meets, in order; each starts a lesson of its own in a fresh folder with that configuration,
// brings it to where the stage begins (the plan read, the tasks window open, an answer typed:
// the quickest way there, checked only as far as the stage relies on it) and checks what is on
// screen and, where files are written, their bytes. So each stage runs once, alone or with the
// others ("test_walk answersDifficultTask" plays that stage only).

#include "appearance/appearancewindow.h"
#include "appearance/focusview.h"
#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "core/drive.h"
#include "lesson/lessonwindow.h"
#include "lesson/picturebox.h"
#include "scriptedprompt.h"
#include "start.h"
#include "tasks/taskswindow.h"
#include "tempcwd.h"
#include "ui/picturelabel.h"
#include "ui/twips.h"
#include "ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace zorvik;
using zorvik::testing::ScriptedPrompt;
using zorvik::testing::TempCwd;

namespace {

// The teacher's settings for this class: everything the lesson reads is on except switch 16
// ("Задачи/Речник" waits for the whole plan), 17 (the plan is locked while a row is read),
// 18 and 31. Twelve of the fifteen tasks are offered; task 3 is difficult (level 2). Row 1 of
// the plan reads for (its length x 1 / 100 + 2) seconds, the other rows for 2 seconds.
const QStringList kSetupArguments = {
    QStringLiteral("--name"),
    QStringLiteral("KAVRI4"),
    QStringLiteral("--switches"),
    QStringLiteral("1,3-15,19-26"),
    QStringLiteral("--keep"),
    QStringLiteral("15"),
    QStringLiteral("--offer"),
    QStringLiteral("12"),
    QStringLiteral("--levels"),
    QStringLiteral("1,1,2"),
    QStringLiteral("--limits"),
    QStringLiteral("20,3,2"),
    QStringLiteral("--delays"),
    QStringLiteral("5,1,1"),
    QStringLiteral("--reading-factors"),
    QStringLiteral("1,0,0,0,0,0,0,0"),
    QStringLiteral("--version"),
    QStringLiteral("150"),
    QStringLiteral("--date"),
    QStringLiteral("2026/12/13"),
    QStringLiteral("-o"),
    QStringLiteral("KAVRI4.ZFG"),
};

// What the pupils type. Task 3's answer holds a character Windows-1251 has no code for.
const QString kAnswer1 = QStringLiteral("Извежда 15,\nзащото 15 < 9 не е вярно.");
const QString kAnswer2 = QStringLiteral("Проверявам остатъка n mod 3");
const QString kAnswer3 = QStringLiteral("Две проверки: x>1, x<-1 ✓");

QString crlf(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// A text as a field gives it back: LF line ends, and the no-break spaces that keep a relation
// ("x < 0") on one line read as plain spaces.
QString shown(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QChar::Nbsp, u' ');
}

// Windows-1251 bytes of a text the test has already made mappable, through the platform's own
// codec (not the program's), so that a wrong byte of the program shows as a difference.
QByteArray cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) qFatal("test text is not all Windows-1251");
    return bytes;
}

QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

// Types text into a field as keys with their text, the way a keyboard with a Cyrillic layout
// delivers them; "\n" is the Enter key.
void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        const bool enter = c == QLatin1Char('\n');
        const Qt::Key key = enter ? Qt::Key_Return : Qt::Key_unknown;
        const QString keyText = enter ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keyText);
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

// The lines of a task from one line index up to (not including) another, each after CR LF.
QString taskLines(const content::LessonState &state, int task, int from, int to)
{
    QString text;
    for (int i = from; i < to; ++i)
        text += QStringLiteral("\r\n") + content::item(state.uslowieL[std::size_t(task)], i);
    return text;
}

int lineIndex(const content::LessonState &state, int list, int task)
{
    return content::item(state.redoweL[std::size_t(list)], task).toInt();
}

} // namespace

class TestWalk : public QObject
{
    Q_OBJECT

    QByteArray m_configuration;     // KAVRI4.ZFG as the setup tool wrote it
    content::LessonState m_builtIn; // the lesson as compiled in, for expected values
    std::optional<TempCwd> m_cwd;
    std::optional<ScriptedPrompt> m_prompt;
    std::unique_ptr<app::Lesson> m_lesson;
    lesson::LessonWindow *w = nullptr;
    tasks::TasksWindow *t = nullptr;

    template <typename T = QWidget> T *inLesson(const QString &name) const
    {
        T *found = w->findChild<T *>(name);
        if (!found) qFatal("no control %s in the lesson window", qPrintable(name));
        return found;
    }
    template <typename T = QWidget> T *inTasks(const QString &name) const
    {
        T *found = t->findChild<T *>(name);
        if (!found) qFatal("no control %s in the tasks window", qPrintable(name));
        return found;
    }
    QAction *lessonMenu(const char *name) const { return inLesson<QAction>(QLatin1String(name)); }
    QAction *tasksMenu(const char *name) const { return inTasks<QAction>(QLatin1String(name)); }
    QPlainTextEdit *field(int i) const
    {
        return inTasks<QPlainTextEdit>(QStringLiteral("Text_Un(%1)").arg(i));
    }
    QString clock() const { return inTasks<QLabel>(QStringLiteral("Chasownik_Label(0)"))->text(); }
    QWidget *shape(int i) const { return inLesson(QStringLiteral("Shape_Lenta(%1)").arg(i)); }
    QListWidget *planList() const { return inLesson<QListWidget>(QStringLiteral("List_Ur(0)")); }
    QListWidget *taskList() const { return inTasks<QListWidget>(QStringLiteral("List_Un(1)")); }

    void lessonTicks(int n)
    {
        for (int i = 0; i < n; ++i)
            w->session().onTimer1();
    }
    void taskTicks(int n)
    {
        for (int i = 0; i < n; ++i)
            t->onTaskTimer();
    }
    // The pixel rectangle a shape should stand at for a geometry in twips.
    QRect at(int shapeIndex, float left, float top, float width, float height) const
    {
        return ui::pixelRect(QRectF(left, top, width, height), shape(shapeIndex));
    }

    // --- where the stages begin: each brings a fresh lesson there, the quickest way ---

    // Every plan row chosen in turn and its reading time ticked away: the plan is covered,
    // "Задачи/Речник" is usable and row 8 is the chosen one.
    [[nodiscard]] bool planRead()
    {
        for (int r = 1; r <= w->session().reading().planCount(); ++r) {
            planList()->setCurrentRow(r - 1);
            lessonTicks(10 * w->session().reading().planTime(r) + 10);
        }
        return w->session().reading().planSeen(0) == 0 && lessonMenu("mnu_Wyprosi")->isEnabled() &&
               planList()->isEnabled();
    }
    // The plan read and "Задачи/Речник" chosen: task 1 runs, nothing typed yet.
    [[nodiscard]] bool tasksOpen()
    {
        if (!planRead()) return false;
        lessonMenu("mnu_Wyprosi")->trigger();
        return t->isVisible() && taskList()->currentRow() == 0;
    }
    // Task 1 answered and run past its guidance (4.1 s of its 20 s).
    [[nodiscard]] bool task1Answered()
    {
        if (!tasksOpen()) return false;
        typeText(field(0), kAnswer1);
        taskTicks(41);
        return !field(4)->toPlainText().isEmpty();
    }
    // Task 2 chosen ("Да"), answered and run to the end of its 3 s: the author's solution shows.
    [[nodiscard]] bool task2TimedOut()
    {
        if (!tasksOpen()) return false;
        m_prompt->answer(ui::Answer::Yes);
        taskList()->setCurrentRow(1);
        typeText(field(0), kAnswer2);
        taskTicks(31);
        return m_prompt->pending() == 0 && field(0)->isReadOnly() &&
               !field(3)->toPlainText().isEmpty();
    }
    // Task 3 (difficult) chosen with "Да" twice, a tenth of a second run, then answered.
    [[nodiscard]] bool task3Answered()
    {
        if (!tasksOpen()) return false;
        m_prompt->answer(ui::Answer::Yes).answer(ui::Answer::Yes);
        taskList()->setCurrentRow(2);
        taskTicks(1);
        typeText(field(0), kAnswer3);
        return m_prompt->pending() == 0 && taskList()->currentRow() == 2 &&
               clock() == QStringLiteral("19");
    }

  private slots:
    void initTestCase()
    {
        ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
        m_builtIn = content::builtInLesson();

        // The teacher's tool writes the configuration once; every stage's folder gets a copy.
        const TempCwd setupFolder;
        QProcess setup;
        setup.start(QStringLiteral(ZORVIK_SETUP), kSetupArguments);
        QVERIFY2(setup.waitForFinished(30000), "zorvik-setup did not finish");
        QCOMPARE(setup.exitStatus(), QProcess::NormalExit);
        QVERIFY2(setup.exitCode() == 0, setup.readAllStandardError().constData());
        m_configuration = fileBytes(QStringLiteral("KAVRI4.ZFG"));
        QCOMPARE(m_configuration.size(), 600);
    }

    // Each stage: a fresh lesson folder with the class's configuration, the lesson started as
    // main() does it; with a fitting configuration the start-up asks nothing.
    void init()
    {
        m_cwd.emplace();
        QFile file(QStringLiteral("KAVRI4.ZFG"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(m_configuration), m_configuration.size());
        file.close();

        m_prompt.emplace();
        m_lesson = app::startLesson(m_cwd->path());
        QVERIFY(m_lesson);
        QVERIFY(m_lesson->builtIn);
        w = m_lesson->window.get();
        QVERIFY(w->isVisible());
        t = w->session().tasksWindow();
        QVERIFY(t);
        QVERIFY(m_prompt->seen().isEmpty());
    }

    void cleanup()
    {
        m_lesson.reset();
        w = nullptr;
        t = nullptr;
        m_prompt.reset();
        m_cwd.reset();
    }

    void cleanupTestCase() { ui::setDriveTypeProbe(nullptr); }

    // --- the stages, in the order a class meets them ---

    // The lesson window as the class first sees it.
    void opensConfigured()
    {
        // Begins at the start.
        QCOMPARE(w->session().configOutcome().status, config::ConfigOutcome::Applied);
        QCOMPARE(w->windowTitle(), QStringLiteral("Зорвик - урочно съдържание. Разклонени "
                                                  "алгоритми  Версия  1.5 от  20261213"));
        QVERIFY(w->isVisible());
        QVERIFY(!t->isVisible());
        QVERIFY(w->session().readingTimer()->isActive());
        QVERIFY(!t->taskTimer()->isActive());

        QListWidget *plan = planList();
        QVERIFY(plan->isEnabled());
        QCOMPARE(plan->count(), 8);
        QCOMPARE(plan->item(0)->text(), QStringLiteral("1. Определение      "));
        QCOMPARE(w->contentText(),
                 QStringLiteral("Съдържание на избраната точка/подточка от урока\r\n"));
        QCOMPARE(inLesson<QPlainTextEdit>(QStringLiteral("Text_U(0)"))->toPlainText(),
                 QStringLiteral("Разклонени алгоритми"));

        QVERIFY(!lessonMenu("mnu_Wyprosi")->isEnabled());
        QVERIFY(lessonMenu("mnu_Fokus")->isEnabled());
        QVERIFY(lessonMenu("mnu_Cwqt")->isEnabled());
        for (int i = 1; i <= 9; ++i)
            QVERIFY(inLesson<QAction>(QStringLiteral("Sydyrv_pla(%1)").arg(i))->isEnabled());

        // Reading times from record 5: row 1 by its text's length, the others 2 seconds.
        QCOMPARE(w->session().reading().planTime(1), int(m_builtIn.podtochki[1].size()) / 100 + 2);
        for (int r = 2; r <= 8; ++r)
            QCOMPARE(w->session().reading().planTime(r), 2);

        // The tasks window, built hidden, already carries the configuration.
        QCOMPARE(taskList()->count(), 12);
        QAction *more = tasksMenu("mnu_All_zadachi");
        QVERIFY(more->isEnabled());
        QCOMPARE(ui::caption(more), QStringLiteral("+ 3 задачи"));
        QVERIFY(tasksMenu("mnu_ZapReshen(1)")->isVisible());
        QVERIFY(inTasks<QMenu>(QStringLiteral("zap_resheshenie"))->isEnabled());

        // The tapes at their start geometry.
        QCOMPARE(shape(0)->geometry(), at(0, 11500, 495, 195, 5000));
        QCOMPARE(shape(3)->geometry(), at(3, 360, 7200, 15, 195));
    }

    // Every plan row read to the end of its time; the tapes move and the tasks unlock.
    void readsWholePlan()
    {
        // Begins at the start.
        QListWidget *plan = planList();
        const float doneStep = 11000 / 8; // 1375 twips per covered row
        for (int r = 1; r <= 8; ++r) {
            const QByteArray where = "row " + QByteArray::number(r);
            QVERIFY2(plan->isEnabled(), where);
            plan->setCurrentRow(r - 1);

            QCOMPARE(w->contentText(), m_builtIn.podtochki[r]);
            const int p = content::item(m_builtIn.spiGr[3], r).toInt();
            QCOMPARE(w->session().pictureIndex(), p);
            const content::Picture shownPicture =
                inLesson<lesson::PictureBox>(QStringLiteral("Picture_Ur(0)"))->picture();
            QVERIFY2(shownPicture == (p > 0 ? m_lesson->state.numberedPicture(p) : nullptr), where);
            QVERIFY2(!plan->isEnabled(), where);

            const int seconds = w->session().reading().planTime(r);
            QCOMPARE(w->session().reading().tapeSteps(), seconds);
            const int step = 5000 / seconds;

            lessonTicks(9);
            QCOMPARE(w->session().reading().planTime(r), seconds);
            lessonTicks(1);
            QCOMPARE(w->session().reading().planTime(r), seconds - 1);
            QVERIFY2(shape(0)->isVisible() && shape(1)->isVisible(), where);
            QCOMPARE(shape(0)->geometry(), at(0, 11500, 495, 195, 5000 - step));
            QCOMPARE(shape(1)->geometry(), at(1, 11500, 5500 - step, 195, 15 + step));
            QVERIFY2(!lessonMenu("mnu_Wyprosi")->isEnabled(), where);

            lessonTicks(10 * (seconds - 1));
            QCOMPARE(w->session().reading().planTime(r), 0);
            QCOMPARE(w->session().reading().planSeen(r), 1);
            QCOMPARE(w->session().reading().planSeen(0), 8 - r);
            QCOMPARE(shape(3)->geometry(), at(3, 360, 7200, 15 + r * doneStep, 195));
            QCOMPARE(lessonMenu("mnu_Wyprosi")->isEnabled(), r == 8);
            QVERIFY(!inLesson<QLabel>(QStringLiteral("Label_U(1)"))->toolTip().isEmpty());

            // The next second puts the reading tape away and opens the plan again.
            lessonTicks(10);
            QVERIFY2(!shape(0)->isVisible() && !shape(1)->isVisible(), where);
            QVERIFY2(plan->isEnabled(), where);
        }
        QCOMPARE(shape(2)->isVisible(), false); // the red part is used up
        QVERIFY(shape(3)->isVisible());
    }

    // "Задачи/Речник": the lesson pauses and task 1 opens without a question.
    void opensTasks()
    {
        QVERIFY(planRead());
        const std::int32_t ticks = w->session().reading().tickCount();
        lessonMenu("mnu_Wyprosi")->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(t->isVisible());
        QVERIFY(!w->session().readingTimer()->isActive());
        QVERIFY(t->taskTimer()->isActive());
        QCOMPARE(w->session().reading().tickCount(), ticks);
        QVERIFY(m_prompt->seen().isEmpty());

        QCOMPARE(taskList()->currentRow(), 0);
        QCOMPARE(m_lesson->state.listUr1.value(2), QStringLiteral("1"));
        const QString statement =
            taskLines(m_builtIn, 1, lineIndex(m_builtIn, 1, 1), lineIndex(m_builtIn, 2, 1));
        QVERIFY(statement.contains(QStringLiteral("Задача 1.")));
        QCOMPARE(field(2)->toPlainText(), shown(statement));
        QVERIFY(!field(0)->isReadOnly());
        QVERIFY(field(0)->toPlainText().isEmpty());
        QVERIFY(inTasks<QLabel>(QStringLiteral("Chasownik_Label(0)"))->isVisible());
    }

    // A term looked up in the dictionary: its definition and picture.
    void looksUpTerm()
    {
        QVERIFY(tasksOpen());
        auto *terms = inTasks<QListWidget>(QStringLiteral("List_Un(0)"));
        QVERIFY(terms->isEnabled());
        // Switch 4 chose the first term of the sorted list at start-up.
        QCOMPARE(terms->currentRow(), 0);
        QCOMPARE(terms->item(0)->text(), QStringLiteral("алгоритъм"));
        QCOMPARE(field(1)->toPlainText(), shown(m_builtIn.glos[1]));

        const QList<QListWidgetItem *> found =
            terms->findItems(QStringLiteral("блок-схема"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        const int row = terms->row(found[0]);
        QCOMPARE(m_builtIn.glosAll[3], QStringLiteral("блок-схема"));
        terms->setCurrentRow(row);
        QCOMPARE(field(1)->toPlainText(), shown(m_builtIn.glos[3]));
        QVERIFY(!field(1)->toPlainText().isEmpty());
        QCOMPARE(m_lesson->state.listUr1.value(1), QString::number(row));
        // Term 3 has picture 3.
        auto *label = inTasks<ui::PictureLabel>(QStringLiteral("Picture_Un(0)"));
        QVERIFY(!label->pixmap().isNull());
        QCOMPARE(label->pixmap().size(), label->pixelsFor(*m_lesson->state.numberedPicture(3)));
    }

    // Task 1 answered past its guidance (level 1, 20 s, guidance after 5 s) and saved with its
    // statement.
    void answersTaskPastGuidance()
    {
        QVERIFY(tasksOpen());
        QPlainTextEdit *answer = field(0);
        typeText(answer, kAnswer1);
        QCOMPARE(answer->toPlainText(), kAnswer1);

        taskTicks(1);
        QCOMPARE(clock(), QStringLiteral("19"));
        taskTicks(39); // 16.0 s left: not yet
        QCOMPARE(clock(), QStringLiteral("16"));
        QVERIFY(field(4)->toPlainText().isEmpty());
        taskTicks(1); // 15.9 s left: the guidance comes
        QCOMPARE(clock(), QStringLiteral("15"));
        QCOMPARE(field(4)->toPlainText(),
                 shown(QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\n") +
                       m_builtIn.uslowieL[1][0]));
        QCOMPARE(m_lesson->state.wremena[0].value(1), QStringLiteral("0"));
        QVERIFY(field(3)->toPlainText().isEmpty());
        QVERIFY(!answer->isReadOnly());

        tasksMenu("mnu_ZapReshen(1)")->trigger();
        const QString statement =
            taskLines(m_builtIn, 1, lineIndex(m_builtIn, 1, 1), lineIndex(m_builtIn, 2, 1));
        const QByteArray expected =
            cp1251(QStringLiteral("Условие на задачата:\r\n") + statement +
                   QStringLiteral("Представено решение:\r\n") + crlf(kAnswer1));
        const QByteArray saved = fileBytes(QStringLiteral("KAVRI4_01.TXT"));
        QCOMPARE(saved, expected);
        QVERIFY(saved.startsWith("\xD3\xF1\xEB\xEE\xE2\xE8\xE5 "));          // "Условие "
        QVERIFY(saved.contains("\r\n\xC8\xE7\xE2\xE5\xE6\xE4\xE0 15,\r\n")); // "Извежда 15,"
    }

    // Task 2 (3 s) answered and left to the end of its time; the author's solution is saved.
    void answersTaskToEndOfTime()
    {
        QVERIFY(task1Answered());
        QVERIFY(m_prompt->seen().isEmpty());
        m_prompt->answer(ui::Answer::Yes);
        taskList()->setCurrentRow(1);
        QCOMPARE(m_prompt->seen().size(), 1);
        const ui::Message asked = m_prompt->seen().last();
        QCOMPARE(asked.text, QStringLiteral("Да премина ли към друга задача?"));
        QCOMPARE(asked.buttons, ui::Buttons::YesNo);
        QCOMPARE(asked.defaultButton, 2);
        QCOMPARE(m_lesson->state.listUn3.value(1), crlf(kAnswer1));
        QVERIFY(field(0)->toPlainText().isEmpty());
        QVERIFY(field(4)->toPlainText().isEmpty());
        QVERIFY(clock().isEmpty());

        typeText(field(0), kAnswer2);
        taskTicks(1);
        QCOMPARE(clock(), QStringLiteral("2"));
        QVERIFY(!field(4)->toPlainText().isEmpty()); // guidance after 1 s: at once
        taskTicks(29);
        QCOMPARE(clock(), QStringLiteral("0"));
        QVERIFY(!field(0)->isReadOnly());
        QVERIFY(field(3)->toPlainText().isEmpty());

        taskTicks(1); // the time is up
        QVERIFY(field(0)->isReadOnly());
        QCOMPARE(field(0)->toPlainText(), kAnswer2);
        QCOMPARE(m_lesson->state.wremena[1].value(2), QStringLiteral("0"));
        const QString solution =
            taskLines(m_builtIn, 2, lineIndex(m_builtIn, 2, 2), int(m_builtIn.uslowieL[2].size()));
        QVERIFY(solution.contains(QStringLiteral("При непълната форма на разклонението")));
        QCOMPARE(field(3)->toPlainText(), shown(solution));
        taskTicks(10); // nothing runs any more
        QCOMPARE(clock(), QStringLiteral("0"));
        QCOMPARE(field(3)->toPlainText(), shown(solution));

        tasksMenu("mnu_ZapReshen(3)")->trigger();
        const QByteArray saved = fileBytes(QStringLiteral("KAVRI4_02.TXT"));
        QCOMPARE(saved, cp1251(solution));
        // "Пример: „Ако телефонът е зареден под 20 %, то го включи в зарядното.“"
        QVERIFY(saved.contains(
            "\xCF\xF0\xE8\xEC\xE5\xF0: \x84\xC0\xEA\xEE \xF2\xE5\xEB\xE5\xF4\xEE\xED\xFA\xF2 "
            "\xE5 \xE7\xE0\xF0\xE5\xE4\xE5\xED \xEF\xEE\xE4 20 %, \xF2\xEE \xE3\xEE "
            "\xE2\xEA\xEB\xFE\xF7\xE8 \xE2 \xE7\xE0\xF0\xFF\xE4\xED\xEE\xF2\xEE.\x93\r\n"));
    }

    // Task 3 is difficult: two questions, ten times the time; the answer alone is saved.
    void answersDifficultTask()
    {
        QVERIFY(task2TimedOut());
        const qsizetype asked = m_prompt->seen().size(); // task 2's question
        m_prompt->answer(ui::Answer::Yes).answer(ui::Answer::Yes);
        taskList()->setCurrentRow(2);
        QCOMPARE(m_prompt->seen().size(), asked + 2);
        QCOMPARE(m_prompt->seen()[asked].text, QStringLiteral("Да премина ли към друга задача?"));
        QCOMPARE(
            m_prompt->seen()[asked + 1].text,
            QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?"));
        QCOMPARE(m_lesson->state.listUn3.value(2), kAnswer2);
        QVERIFY(!field(0)->isReadOnly());
        QVERIFY(field(3)->toPlainText().isEmpty());

        taskTicks(1);
        QCOMPARE(clock(), QStringLiteral("19")); // 2 s x 10
        typeText(field(0), kAnswer3);

        m_prompt->answer(ui::Answer::Ok); // the file cannot keep "✓": the pupil is told
        tasksMenu("mnu_ZapReshen(2)")->trigger();
        QCOMPARE(m_prompt->seen().size(), asked + 3);
        QVERIFY(m_prompt->seen().last().text.contains(QStringLiteral(":\r\n✓\r\n")));
        QString mappable = kAnswer3;
        mappable.replace(QChar(0x2713), QLatin1Char('?'));
        const QByteArray saved = fileBytes(QStringLiteral("KAVRI4_03.TXT"));
        QCOMPARE(saved, cp1251(mappable));
        QVERIFY(saved.endsWith("x<-1 ?"));
    }

    // Back to the lesson and into the tasks again: the task, its answer and its time go on.
    void switchesBackAndForth()
    {
        QVERIFY(task3Answered());
        const qsizetype asked = m_prompt->seen().size();
        tasksMenu("mnu_IzhodN")->trigger();
        QVERIFY(w->isVisible());
        QVERIFY(!t->isVisible());
        QVERIFY(w->session().readingTimer()->isActive());
        QVERIFY(!t->taskTimer()->isActive());
        QCOMPARE(m_lesson->state.listUn3.value(3), kAnswer3);

        const std::int32_t ticks = w->session().reading().tickCount();
        lessonTicks(10);
        QCOMPARE(w->session().reading().tickCount(), ticks + 10);
        QCOMPARE(w->session().reading().planSeen(0), 0);

        lessonMenu("mnu_Wyprosi")->trigger();
        QVERIFY(t->isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(m_prompt->seen().size(), asked); // no question: the task is still the current one
        QCOMPARE(taskList()->currentRow(), 2);
        QCOMPARE(field(0)->toPlainText(), kAnswer3);
        QCOMPARE(m_lesson->state.listUr1.value(2), QStringLiteral("3"));
        QCOMPARE(clock(), QStringLiteral("19"));
        taskTicks(10); // 19.9 - 1.0 = 18.9 s: continued, not restarted
        QCOMPARE(clock(), QStringLiteral("18"));

        tasksMenu("mnu_IzhodN")->trigger();
        QVERIFY(w->isVisible());
    }

    // "Цвят/шрифт": a bluer text-field background, applied to both windows and the focus view.
    void recoloursThroughAppearance()
    {
        // Begins at the start: the tasks window is built, the focus view not yet.
        lessonMenu("mnu_Cwqt")->trigger();
        QPointer<appearance::AppearanceWindow> cwiat = w->appearance()->window();
        QVERIFY(cwiat);
        QVERIFY(cwiat->isVisible());
        QVERIFY(w->session().readingTimer()->isActive());
        QCOMPARE(m_lesson->state.appearanceList.value(7), QStringLiteral("32768"));

        cwiat->findChild<QRadioButton *>(QStringLiteral("Option1(1)"))->click();
        QTest::keyClick(cwiat->findChild<QSlider *>(QStringLiteral("Slider1(2)")), Qt::Key_Right);
        QCOMPARE(m_lesson->state.appearanceList.value(7), QStringLiteral("98304"));
        // Nothing changes outside the appearance window before "Запис".
        QCOMPARE(ui::backgroundValue(inLesson(QStringLiteral("Text_U(1)"))), 32768);

        cwiat->findChild<QAction *>(QStringLiteral("mnu_zapis"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!cwiat);

        for (const char *name : {"Text_U(0)", "Text_U(1)", "List_Ur(0)"})
            QCOMPARE(ui::backgroundValue(inLesson(QLatin1String(name))), 98304);
        for (int i = 0; i <= 4; ++i)
            QCOMPARE(ui::backgroundValue(field(i)), 98304);
        QCOMPARE(ui::backgroundValue(
                     w->session().focusView()->findChild<QWidget *>(QStringLiteral("Obsho_Pole"))),
                 98304);
        QCOMPARE(ui::backgroundValue(t), ui::rgbValue(128, 0, 0));
    }

    // "Фокус": the last plan point, large and read-only; the first opening shows it half as
    // large again as the lesson window does (12 points there), over the lesson window.
    void opensFocusView()
    {
        QVERIFY(planRead());
        lessonMenu("mnu_Fokus")->trigger();
        appearance::FocusView *view = w->session().focusView();
        QVERIFY(view->isVisible());
        auto *pole = view->findChild<QPlainTextEdit *>(QStringLiteral("Obsho_Pole"));
        QVERIFY(pole);
        QCOMPARE(pole->toPlainText(), shown(m_builtIn.podtochki[8]));
        QVERIFY(pole->isReadOnly());
        QCOMPARE(pole->font().pointSize(), 18);
        QCOMPARE(m_lesson->state.listUr1.value(4), QStringLiteral("18"));
        QCOMPARE(m_lesson->state.listUr1.value(5), QStringLiteral("4"));
        QVERIFY(w->frameGeometry().contains(view->frameGeometry().center()));
        QCOMPARE(w->contentText(), m_builtIn.podtochki[8]);
        view->hide();
    }

    // "Изход": No goes on with the lesson; Yes writes the report and ends the program.
    void leavesThroughExit()
    {
        // The answers typed to tasks 1 to 3, as the lesson keeps them once the pupil is back
        // from the tasks window, and task 3's saved file.
        m_lesson->state.setTypedAnswer(1, crlf(kAnswer1));
        m_lesson->state.setTypedAnswer(2, kAnswer2);
        m_lesson->state.setTypedAnswer(3, kAnswer3);
        QString answer3 = kAnswer3;
        answer3.replace(QChar(0x2713), QLatin1Char('?'));
        const QByteArray saved3 = cp1251(answer3);
        {
            QFile file(QStringLiteral("KAVRI4_03.TXT"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(saved3), saved3.size());
        }

        m_prompt->answer(ui::Answer::No);
        lessonMenu("Izhod")->trigger();
        QCOMPARE(m_prompt->seen().size(), 1);
        QCOMPARE(m_prompt->seen().last().text, QStringLiteral("Желаете ли изход от урока?"));
        QVERIFY(w->isVisible());
        QVERIFY(!QFile::exists(QStringLiteral("OTCHET.TXT")));

        // Yes: the lesson is left, which main() turns into the end of the program. The report
        // cannot keep task 3's "✓": it says so before the lesson is left.
        m_prompt->answer(ui::Answer::Yes).answer(ui::Answer::Ok);
        QSignalSpy left(&(w)->session(), &lesson::LessonSession::left);
        lessonMenu("Izhod")->trigger();
        QCOMPARE(left.count(), 1);
        QCOMPARE(m_prompt->seen().size(), 3);
        QCOMPARE(m_prompt->seen().last().text,
                 QStringLiteral("Отчетът OTCHET.TXT е записан, но тези знаци не могат да се "
                                "запазят в него:\r\n✓\r\nНа тяхно място е записан знакът „?“."));

        const QByteArray report = fileBytes(QStringLiteral("OTCHET.TXT"));
        QCOMPARE(report,
                 cp1251(QStringLiteral("Има въведен текст по следните задачи:\r\n"
                                       "Задача  1\r\n") +
                        crlf(kAnswer1) + QStringLiteral("\r\nЗадача  2\r\n") + kAnswer2 +
                        QStringLiteral("\r\nЗадача  3\r\n") + answer3 + QStringLiteral("\r\n")));
        QVERIFY(report.startsWith("\xC8\xEC\xE0 "));                     // "Има "
        QVERIFY(report.contains("\r\n\xC7\xE0\xE4\xE0\xF7\xE0  1\r\n")); // "Задача  1"
        QVERIFY(!QFile::exists(QStringLiteral("OTCHET_S.TXT")));
        // The saved task file is as it was.
        QCOMPARE(fileBytes(QStringLiteral("KAVRI4_03.TXT")), saved3);
        QCOMPARE(m_prompt->pending(), 0);
    }
};

QTEST_MAIN(TestWalk)
#include "test_walk.moc"
