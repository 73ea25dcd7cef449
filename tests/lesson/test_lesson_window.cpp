// The lesson window driven as a user drives it: start-up, plan, countdown, tapes, menus,
// pictures and leaving.

#include "appearance/appearancewindow.h"
#include "appearance/focusview.h"
#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "core/cp1251.h"
#include "core/drive.h"
#include "core/stepclock.h"
#include "lesson/lessonwindow.h"
#include "lesson/picturebox.h"
#include "lesson/pictureviewer.h"
#include "lesson/plan.h"
#include "lessononscreen.h"
#include "scriptedprompt.h"
#include "tasks/taskswindow.h"
#include "tempcwd.h"
#include "ui/twips.h"
#include "ui/wholerows.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QThreadPool>
#include <QTimer>

#include <unistd.h>

using namespace zorvik;
using zorvik::testing::ScriptedPrompt;
using zorvik::testing::TempCwd;

namespace {

// GCC says so with __SANITIZE_ADDRESS__, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

void switchOn(content::LessonState &state, std::initializer_list<int> numbers)
{
    for (int n : numbers)
        content::setItem(state.switchList, n, QStringLiteral("1"));
}

// Builds the window as main() does, in a directory without a configuration file: the start-up
// shows message 1 first.
zorvik::testing::LessonOnScreen startLesson(content::LessonState &state, ScriptedPrompt &prompt)
{
    prompt.answer(ui::Answer::Ok);
    return zorvik::testing::LessonOnScreen(state);
}

template <typename T> T *child(const QObject *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found) qWarning("no control %s", name);
    return found;
}

QAction *action(const QObject *window, const char *name)
{
    return child<QAction>(window, name);
}

// "Изход" through its menu entry: true when the lesson was left (its left() signal, once).
bool leaves(lesson::LessonWindow *w)
{
    QSignalSpy left(&(w)->session(), &lesson::LessonSession::left);
    action(w, "Izhod")->trigger();
    return left.count() == 1;
}

// A user's click on a plan row: scrolled into view, then pressed on its visual rectangle.
void clickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Resizes the shown lesson window so that its inner area gets `inner` pixels, through the
// window's own resize events.
bool resizeInner(lesson::LessonWindow *w, QSize inner)
{
    w->resize(w->size() + inner - w->centralWidget()->size());
    QCoreApplication::processEvents();
    return w->centralWidget()->size() == inner;
}

} // namespace

class TestLessonWindow : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
    }
    void cleanup() { ui::setDriveTypeProbe(nullptr); }

    void startsWithoutConfiguration()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        auto w = startLesson(state, prompt);

        QCOMPARE(prompt.seen().size(), 1);
        QVERIFY(prompt.seen()[0].text.startsWith(QStringLiteral("1\r\n")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Зорвик - урочно съдържание. Разклонени "
                                                  "алгоритми  Версия  .96 от 2009/10/28"));
        auto *plan = child<QListWidget>(w.get(), "List_Ur(0)");
        QCOMPARE(plan->count(), 8);
        QCOMPARE(plan->item(0)->text(), QStringLiteral("1. Определение      "));
        QCOMPARE(plan->item(1)->text(), QStringLiteral("2. Просто условие"));
        QCOMPARE(plan->item(7)->text(),
                 QStringLiteral("4г) Алгоритъм за решаване на линейно уравнение"));
        QVERIFY(!plan->isEnabled());
        QCOMPARE(w->contentText(), QStringLiteral("Достъпът до учебния материал е забранен!"));
        QCOMPARE(child<QPlainTextEdit>(w.get(), "Text_U(0)")->toPlainText(),
                 QStringLiteral("Разклонени алгоритми"));
        QVERIFY(!action(w.get(), "mnu_Wyprosi")->isEnabled());
        QVERIFY(!action(w.get(), "mnu_Cwqt")->isEnabled());
        QVERIFY(!action(w.get(), "mnu_Fokus")->isEnabled());
        QVERIFY(action(w.get(), "Izhod")->isEnabled());
        for (int i = 1; i <= 9; ++i) {
            const QString name = QStringLiteral("Sydyrv_pla(%1)").arg(i);
            QCOMPARE(w->findChild<QAction *>(name)->isEnabled(), i == 2);
        }
        QCOMPARE(ui::caption(action(w.get(), "Sydyrv_pla(2)")),
                 QStringLiteral("Използвана литература & Internet site"));
        // The topic has no picture: the empty picture, nothing to enlarge.
        QVERIFY(!child<lesson::PictureBox>(w.get(), "Picture_Ur(0)")->picture());
        QCOMPARE(w->session().pictureKind(), 0);
        QCOMPARE(w->session().reading().planTime(1), 10);
        QCOMPARE(w->session().reading().planSeen(0), 8);
        QCOMPARE(w->tapeRow(), 19);
        QCOMPARE(state.listUr1.value(2), QStringLiteral("0"));

        // A click does nothing while the plan is closed.
        plan->setCurrentRow(0);
        QCOMPARE(w->contentText(), QStringLiteral("Достъпът до учебния материал е забранен!"));
        QCOMPARE(w->session().reading().planTime(0), 0);
    }

    void designedFaceDrawnByAnInstalledFamily()
    {
        // The lesson's text is in its designed face by name, drawn by an installed family (its
        // metric twin on Linux), so Qt never works out stand-ins for a family that is not there;
        // the look still names the designed face.
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        auto w = startLesson(state, prompt);
        const QStringList installed = QFontDatabase::families();
        for (const char *name : {"Text_U(0)", "Text_U(1)", "List_Ur(0)"}) {
            auto *box = child<QWidget>(w.get(), name);
            QVERIFY2(installed.contains(box->font().family()), name);
            QCOMPARE(ui::faceOf(box), QStringLiteral("Times New Roman"));
        }
        QCOMPARE(state.appearanceList.value(1), QStringLiteral("Times New Roman"));
    }

    void nextPlanPictureDecodedAhead()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {10});
        auto w = startLesson(state, prompt);
        auto *plan = child<QListWidget>(w.get(), "List_Ur(0)");
        const auto rowPicture = [&](int row) -> content::Picture {
            return state.planPicture(
                lesson::matchPlanEntry(state.planZorvik, plan->item(row)->text()));
        };
        const auto prepared = [&] {
            QList<content::Picture> out;
            for (const content::Picture &p : state.grafikaG)
                if (p && p->isPrepared()) out.append(p);
            return out;
        };
        QVERIFY(prepared().isEmpty());

        plan->setCurrentRow(0);
        int next = 1;
        while (next < plan->count() && !rowPicture(next))
            ++next;
        QVERIFY2(next < plan->count(), "a later plan point shows a picture");
        const content::Picture shown = rowPicture(0), ahead = rowPicture(next);
        QVERIFY(shown && !content::samePicture(shown, ahead));
        // The shown one is in its box, at the size the box draws it (far smaller than its file);
        // the next one waits decoded at that size.
        QCOMPARE(prepared(), QList<content::Picture>{ahead});
        auto *box = child<lesson::PictureBox>(w.get(), "Picture_Ur(0)");
        QCOMPARE(box->pixmap().size(), box->pixelsFor(*shown));
        QVERIFY(box->pixmap().width() * 4 < shown->pixelSize().width());
        const QSize size = box->pixelsFor(*ahead);
        QCOMPARE(ahead->take(size), ui::PictureSource::decode(ahead->resourcePath(), size));
    }

    // The thumbnail says under its picture that a click or Enter shows it full size: the caption
    // is shown whole, the picture is drawn in the room above it, and a click on the caption is a
    // click on the picture.
    void thumbnailSaysItEnlarges()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {10});
        auto w = startLesson(state, prompt);
        w->show();
        auto *box = child<lesson::PictureBox>(w.get(), "Picture_Ur(0)");
        child<QListWidget>(w.get(), "List_Ur(0)")->setCurrentRow(0);
        QVERIFY(box->picture());
        auto *caption = child<QLabel>(box, "Picture_caption");
        QVERIFY(caption->isVisible());
        QVERIFY(caption->text().contains(QStringLiteral("Enter")));
        QVERIFY(caption->heightForWidth(caption->width()) <= caption->height());
        QCOMPARE(caption->geometry().bottom(), box->rect().bottom());
        QCOMPARE(caption->width(), box->width());
        QVERIFY(box->contentsRect().bottom() < caption->y());
        QVERIFY(box->contentsRect().height() >= box->height() / 2);

        QCOMPARE(box->childAt(caption->geometry().center()), nullptr); // the mouse passes it
        QSignalSpy clicks(box, &lesson::PictureBox::clicked);
        QTest::mouseClick(box, Qt::LeftButton, {}, caption->geometry().center());
        QCOMPARE(clicks.count(), 1);
    }

    void planClickShowsTextAndPicture()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {10});
        auto w = startLesson(state, prompt);
        auto *plan = child<QListWidget>(w.get(), "List_Ur(0)");
        auto *box = child<lesson::PictureBox>(w.get(), "Picture_Ur(0)");

        plan->setCurrentRow(0);
        QCOMPARE(w->contentText(), state.podtochki[1]);
        QVERIFY(w->contentText().startsWith(QStringLiteral("1. Определение")));
        QVERIFY(content::samePicture(box->picture(), state.grafikaG[13]));
        QCOMPARE(w->session().pictureIndex(), 13);
        QCOMPARE(w->session().pictureKind(), 1);
        QCOMPARE(w->session().reading().planTime(0), 1);
        QVERIFY(!plan->isEnabled()); // switch 17 off: closed until the time has run out

        plan->setEnabled(true);
        plan->setCurrentRow(3);
        QCOMPARE(w->contentText(), state.podtochki[4]);
        QVERIFY(!box->picture());
        QCOMPARE(w->session().pictureIndex(), 0);
        QCOMPARE(w->session().pictureKind(), 1); // the empty picture leaves the kind alone
        QCOMPARE(w->session().reading().planTime(0), 4);
        QCOMPARE(w->session().reading().tapeSteps(), 16);
    }

    void matchingRuleAndShortEntry()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        state.planZorvik = {"Тема", "001 1. Увод", "0022", "003 Край", "004 Начало и Край"};
        state.podtochki = {"", "текст 1", "текст 2", "текст 3", "текст 4"};
        state.spiGr[3] = {"0", "1", "0", "2", "3"};
        switchOn(state, {10, 17});
        auto w = startLesson(state, prompt);
        auto *plan = child<QListWidget>(w.get(), "List_Ur(0)");

        QCOMPARE(w->session().reading().planCount(), 4); // the short entry is counted
        QCOMPARE(plan->count(), 3);                      // but not shown
        QCOMPARE(plan->item(1)->text(), QStringLiteral("Край"));
        plan->setCurrentRow(1);
        // "Край" is also the ending of the later entry 4: the later one wins.
        QCOMPARE(w->contentText(), QStringLiteral("текст 4"));
        QCOMPARE(w->session().pictureIndex(), 3);
        // The reading time belongs to the row: row 2 uses item 2 of the reading times.
        QCOMPARE(w->session().reading().planTime(2), 12);
        QCOMPARE(w->session().reading().planTime(0), 2);
    }

    void countdownAndTapes()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {10, 13, 19});
        auto w = startLesson(state, prompt);
        auto *plan = child<QListWidget>(w.get(), "List_Ur(0)");
        QWidget *timeLeft = child<QWidget>(w.get(), "Shape_Lenta(0)");
        QWidget *used = child<QWidget>(w.get(), "Shape_Lenta(1)");
        QWidget *red = child<QWidget>(w.get(), "Shape_Lenta(2)");
        QWidget *green = child<QWidget>(w.get(), "Shape_Lenta(3)");
        w->placeControls(lesson::kDesignWidth, lesson::kDesignHeight);
        QAction *toTasks = action(w.get(), "mnu_Wyprosi");

        plan->setCurrentRow(0); // reading time 10
        QCOMPARE(w->tapeGeometry().timeStep, 500.0f);
        // Nine firings are less than a second.
        for (int i = 0; i < 9; ++i)
            w->session().onTimer1();
        QCOMPARE(w->session().reading().planTime(1), 10);
        w->session().onTimer1();
        QCOMPARE(w->session().reading().planTime(1), 9);
        // The upper part keeps its top; the lower part grows upward from its bottom edge.
        QCOMPARE(timeLeft->geometry(), ui::pixelRect(QRectF(11500, 495, 195, 4500), timeLeft));
        QCOMPARE(used->geometry(), ui::pixelRect(QRectF(11500, 5000, 195, 515), used));
        QVERIFY(!toTasks->isEnabled());
        // A resize keeps the tape where the countdown stands.
        w->placeControls(lesson::kDesignWidth, lesson::kDesignHeight);
        QCOMPARE(timeLeft->geometry(), ui::pixelRect(QRectF(11500, 495, 195, 4500), timeLeft));
        QCOMPARE(w->tapeGeometry().timeStep, 500.0f);
        w->session().countdownStep();
        QCOMPARE(timeLeft->geometry(), ui::pixelRect(QRectF(11500, 495, 195, 4000), timeLeft));
        for (int s = 3; s <= 10; ++s)
            w->session().countdownStep();
        QCOMPARE(w->session().reading().planTime(1), 0);
        QCOMPARE(timeLeft->height(), 0);
        QCOMPARE(w->session().reading().planSeen(1), 1);
        QCOMPARE(w->session().reading().planSeen(0), 7);
        QVERIFY(timeLeft->isVisibleTo(w.get()));
        QVERIFY(!plan->isEnabled());
        // The plan tape moved one step and got its tooltip.
        QCOMPARE(qRound(w->tapeGeometry().doneWidth), 15 + 1375);
        QCOMPARE(green->width(), ui::toPixels(1390, 96));
        QCOMPARE(red->x(), ui::toPixels(360 + 1375, 96));
        QVERIFY(child<QLabel>(w.get(), "Label_U(1)")->toolTip().startsWith(" Лявата"));
        // The next second hides the reading tape and opens the plan again.
        w->session().countdownStep();
        QVERIFY(!timeLeft->isVisibleTo(w.get()));
        QVERIFY(!used->isVisibleTo(w.get()));
        QVERIFY(plan->isEnabled());
        QVERIFY(!toTasks->isEnabled());

        // Cover the rest: "Задачи/Речник" opens with the last row.
        for (int row = 1; row < 8; ++row) {
            plan->setCurrentRow(row);
            const int seconds = w->session().reading().planTime(row + 1);
            for (int s = 0; s < seconds; ++s)
                w->session().countdownStep();
            QCOMPARE(toTasks->isEnabled(), row == 7);
        }
        QCOMPARE(w->session().reading().planSeen(0), 0);
        QCOMPARE(qRound(w->tapeGeometry().restWidth), 0);
        QCOMPARE(qRound(w->tapeGeometry().doneWidth), 11015);
        QVERIFY(!red->isVisibleTo(w.get()));
        QVERIFY(green->isVisibleTo(w.get()));

        // A covered row shows its content again but runs no countdown.
        plan->setCurrentRow(0);
        QCOMPARE(w->contentText(), state.podtochki[1]);
        w->session().countdownStep();
        QCOMPARE(w->session().reading().planTime(1), 0);
        QVERIFY(plan->isEnabled());
    }

    // Timer1's firings count real time from the lesson's start: a late firing makes up the
    // steps it missed, and the time in the tasks window does not count.
    void readingCountdownKeepsRealTime()
    {
        qint64 now = 50000; // before the lesson: not counted
        ui::setStepClockSource([&now] { return now; });
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {10, 16}); // the tasks window open during a countdown
        auto w = startLesson(state, prompt);
        child<QListWidget>(w.get(), "List_Ur(0)")->setCurrentRow(0); // reading time 10
        now += 950;
        w->session().onTimer1Fired();
        QCOMPARE(w->session().reading().planTime(1), 10);
        now += 50;
        w->session().onTimer1Fired();
        QCOMPARE(w->session().reading().planTime(1), 9);
        now += 4000; // a busy window: four seconds in one firing
        w->session().onTimer1Fired();
        QCOMPARE(w->session().reading().planTime(1), 5);
        w->openTasks();
        QVERIFY(!w->session().readingTimer()->isActive());
        now += 60000; // a minute in the tasks window
        action(w->session().tasksWindow(), "mnu_IzhodN")->trigger();
        QVERIFY(w->session().readingTimer()->isActive());
        now += 1000;
        w->session().onTimer1Fired();
        QCOMPARE(w->session().reading().planTime(1), 4);
        ui::setStepClockSource(nullptr);
    }

    // The plan tape keeps the covered fraction of its track through every resize: a covered
    // plan fills the whole track at any size, enlarged before the first row or half-way.
    void planTapeFillsTheTrackAtAnySize_data()
    {
        QTest::addColumn<int>("coveredBefore");
        QTest::newRow("enlarged before the first row") << 0;
        QTest::newRow("enlarged after three rows") << 3;
    }
    void planTapeFillsTheTrackAtAnySize()
    {
        QFETCH(int, coveredBefore);
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {10, 13, 17, 19});
        auto w = startLesson(state, prompt);
        w->session().readingTimer()->stop(); // the test gives the seconds itself
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QSize design = w->centralWidget()->size();
        auto *plan = child<QListWidget>(w.get(), "List_Ur(0)");
        QWidget *red = child<QWidget>(w.get(), "Shape_Lenta(2)");
        QWidget *green = child<QWidget>(w.get(), "Shape_Lenta(3)");
        auto cover = [&](int row) {
            clickRow(plan, row);
            QCOMPARE(plan->currentRow(), row);
            const int seconds = w->session().reading().planTime(row + 1);
            for (int s = 0; s < seconds; ++s)
                w->session().countdownStep();
            QCOMPARE(w->session().reading().planSeen(row + 1), 1);
        };
        for (int row = 0; row < coveredBefore; ++row)
            cover(row);

        QVERIFY(resizeInner(w.get(), design * 3 / 2));
        const float width = 1.5f * lesson::kDesignWidth;
        const float height = 1.5f * lesson::kDesignHeight;
        const QRect track =
            ui::pixelRect(w->layoutRatio().place(lesson::kRowPlanTape, width, height), green);
        // Right after the resize the green part holds the same fraction of the longer track.
        const float covered = 15 + coveredBefore * 1375;
        QCOMPARE(green->geometry(),
                 ui::pixelRect(QRectF(360 * 1.5, 7200 * 1.5, covered * 1.5, 195 * 1.5), green));
        const float rest = 11000 - coveredBefore * 1375;
        QCOMPARE(red->geometry(), ui::pixelRect(QRectF((360 + coveredBefore * 1375) * 1.5,
                                                       7200 * 1.5, rest * 1.5, 195 * 1.5),
                                                red));
        for (int row = coveredBefore; row < 8; ++row)
            cover(row);
        QCOMPARE(w->session().reading().planSeen(0), 0);
        QCOMPARE(green->x(), track.x());
        QVERIFY(green->geometry().right() >= track.right());
        QVERIFY(!red->isVisibleTo(w.get()));
        QCOMPARE(w->tapeGeometry().doneWidth, 11015 * 1.5f);
        w->hide();
    }

    // Half-way through a countdown, a resize leaves the yellow part half of its track, and the
    // remaining seconds empty it exactly; a minimised window changes nothing.
    void readingTapeKeepsItsFractionOnResize()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {10, 13, 17, 19});
        auto w = startLesson(state, prompt);
        w->session().readingTimer()->stop();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QSize design = w->centralWidget()->size();
        auto *plan = child<QListWidget>(w.get(), "List_Ur(0)");
        QWidget *timeLeft = child<QWidget>(w.get(), "Shape_Lenta(0)");
        QWidget *used = child<QWidget>(w.get(), "Shape_Lenta(1)");

        clickRow(plan, 0); // reading time 10: 500 twips a second
        for (int s = 0; s < 5; ++s)
            w->session().countdownStep();
        QCOMPARE(timeLeft->geometry(), ui::pixelRect(QRectF(11500, 495, 195, 2500), timeLeft));

        QVERIFY(resizeInner(w.get(), design * 3 / 2));
        // The track is 7500 twips long now; the yellow part keeps half of it, the grey part
        // the other half down to the track's foot.
        QCOMPARE(timeLeft->geometry(),
                 ui::pixelRect(QRectF(11500 * 1.5, 495 * 1.5, 195 * 1.5, 3750), timeLeft));
        QCOMPARE(used->geometry(),
                 ui::pixelRect(QRectF(11500 * 1.5, 4500, 195 * 1.5, 3772.5), used));
        w->placeControls(0, 0); // minimised
        w->placeControls(1.5f * lesson::kDesignWidth, 1.5f * lesson::kDesignHeight);
        QCOMPARE(timeLeft->height(), ui::toPixels(3750, 96));
        w->session().countdownStep();
        QCOMPARE(timeLeft->height(), ui::toPixels(3000, 96));
        for (int s = 7; s <= 10; ++s)
            w->session().countdownStep();
        QCOMPARE(w->session().reading().planTime(1), 0);
        QCOMPARE(timeLeft->height(), 0);
        QCOMPARE(w->session().reading().planSeen(1), 1);

        // Back at the design size, the next row counts exactly as a window never resized.
        QVERIFY(resizeInner(w.get(), design));
        clickRow(plan, 1);
        QCOMPARE(w->tapeGeometry().timeStep, float(5000 / w->session().reading().planTime(2)));
        w->hide();
    }

    void switchesOfTheTapes()
    {
        TempCwd cwd;
        {
            // Switch 19 off: the plan tape stays unmoved until the first covered row, then goes.
            // Switch 13 off: no reading tape, and the menu stays open during a countdown.
            ScriptedPrompt prompt;
            content::LessonState state = content::builtInLesson();
            switchOn(state, {10, 16});
            auto w = startLesson(state, prompt);
            auto *plan = child<QListWidget>(w.get(), "List_Ur(0)");
            QWidget *red = child<QWidget>(w.get(), "Shape_Lenta(2)");
            QWidget *timeLeft = child<QWidget>(w.get(), "Shape_Lenta(0)");
            QAction *toTasks = action(w.get(), "mnu_Wyprosi");
            QVERIFY(toTasks->isEnabled());
            QVERIFY(red->isVisibleTo(w.get()));
            QVERIFY(!timeLeft->isVisibleTo(w.get()));
            plan->setCurrentRow(0);
            w->session().countdownStep();
            QVERIFY(toTasks->isEnabled());
            QVERIFY(!timeLeft->isVisibleTo(w.get()));
            QVERIFY(red->isVisibleTo(w.get()));
            for (int s = 1; s < 10; ++s)
                w->session().countdownStep();
            QCOMPARE(w->session().reading().planSeen(1), 1);
            QVERIFY(!red->isVisibleTo(w.get()));
            QVERIFY(!child<QWidget>(w.get(), "Shape_Lenta(3)")->isVisibleTo(w.get()));
            QVERIFY(child<QLabel>(w.get(), "Label_U(1)")->toolTip().isEmpty());
        }
        {
            // Switch 18 on resumes a row's time, off restarts it (both with switch 17 on).
            for (bool resume : {false, true}) {
                ScriptedPrompt prompt;
                content::LessonState state = content::builtInLesson();
                switchOn(state, {10, 17});
                if (resume) switchOn(state, {18});
                auto w = startLesson(state, prompt);
                auto *plan = child<QListWidget>(w.get(), "List_Ur(0)");
                plan->setCurrentRow(0);
                for (int s = 0; s < 4; ++s)
                    w->session().countdownStep();
                plan->setCurrentRow(1);
                plan->setCurrentRow(0);
                QCOMPARE(w->session().reading().planTime(1), resume ? 6 : 10);
                QCOMPARE(w->session().reading().tapeSteps(), resume ? 6 : 10);
            }
        }
    }

    void readingTimeBelowOneSecond()
    {
        // A reading time of 0 or less would never be covered: it counts as one second.
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        state.wremena[2][1] = QStringLiteral("-5");
        switchOn(state, {10});
        auto w = startLesson(state, prompt);
        QCOMPARE(w->session().reading().planTime(1), 1);
        child<QListWidget>(w.get(), "List_Ur(0)")->setCurrentRow(0);
        w->session().countdownStep();
        QCOMPARE(w->session().reading().planSeen(1), 1);
    }

    void lessonWithoutPlan()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        state.planZorvik = {"Тема"};
        auto w = startLesson(state, prompt);
        QCOMPARE(w->session().reading().planCount(), 0);
        QCOMPARE(w->tapeGeometry().doneStep, 0.0f);
        QVERIFY(action(w.get(), "mnu_Wyprosi")->isEnabled()); // nothing to read first
    }

    void informationAuthorsAndPictures()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {9, 10, 19, 20, 21, 22, 23});
        auto w = startLesson(state, prompt);
        auto *box = child<lesson::PictureBox>(w.get(), "Picture_Ur(0)");
        lesson::PictureViewer *viewer = w->session().pictureViewer();
        for (int i = 1; i <= 9; ++i)
            QVERIFY(w->findChild<QAction *>(QStringLiteral("Sydyrv_pla(%1)").arg(i))->isEnabled());

        child<QListWidget>(w.get(), "List_Ur(0)")->setCurrentRow(0);
        for (int i = 1; i <= 9; ++i) {
            w->showInformation(i);
            QCOMPARE(w->contentText(), state.dopylnM[i]);
            // The built-in material picture is the empty one: the picture stays.
            QVERIFY(content::samePicture(box->picture(), state.grafikaG[13]));
            QCOMPARE(w->session().pictureIndex(), 13);
        }
        QVERIFY(state.dopylnM[3].size() > 12000);

        w->showAuthors(2);
        QCOMPARE(w->contentText(), state.reklamaPar[2]);
        QCOMPARE(w->session().pictureIndex(), 13);
        w->showAuthors(1);
        QCOMPARE(w->contentText(), state.reklamaPar[1]);
        QVERIFY(content::samePicture(box->picture(), state.grafikaW[2]));
        QCOMPARE(w->session().pictureIndex(), 2);
        QCOMPARE(w->session().pictureKind(), 2);

        // The sponsor picture is larger than the thumbnail: the viewer opens with it. Its box
        // keeps no decoded copy; what it draws is the picture decoded at its shown size, the
        // rows of a part drawn alone included.
        w->pictureClicked();
        QVERIFY(viewer->isVisible());
        auto *big = viewer->pictureBox();
        QVERIFY(content::samePicture(big->picture(), state.grafikaW[2]));
        const QSizeF size = state.grafikaW[2]->sizeTwips();
        QCOMPARE(big->geometry(),
                 ui::pixelRect(QRectF(20, 20, size.width(), size.height()), viewer));
        // The whole picture fits inside the window.
        QVERIFY(viewer->width() >= big->geometry().right() || viewer->width() > 600);
        const QSize pixels = big->pixelsFor(*state.grafikaW[2]);
        const QImage decoded = ui::PictureSource::decode(state.grafikaW[2]->resourcePath(), pixels)
                                   .convertToFormat(QImage::Format_RGB32);
        const auto drawn = [big](const QRect &part) {
            return big->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(drawn(QRect(QPoint(0, 0), pixels)), decoded);
        const QRect middle(0, pixels.height() / 3, pixels.width(), 41);
        QCOMPARE(drawn(middle), decoded.copy(middle));
        QVERIFY(big->pixmap().isNull() && !big->isDecoding());
        viewer->close();
        QVERIFY(!viewer->isVisible());
        // Closed, the viewer keeps no picture, nor its native window with its backing store;
        // opened again, it has both.
        QVERIFY(!big->picture());
        QCoreApplication::processEvents();
        QVERIFY(!viewer->windowHandle());
        w->pictureClicked();
        QVERIFY(viewer->isVisible() && viewer->windowHandle());
        QCOMPARE(drawn(QRect(QPoint(0, 0), pixels)), decoded);
        viewer->close();

        // A row without a picture: the click opens nothing.
        child<QListWidget>(w.get(), "List_Ur(0)")->setEnabled(true);
        child<QListWidget>(w.get(), "List_Ur(0)")->setCurrentRow(3);
        w->pictureClicked();
        QVERIFY(!viewer->isVisible());
    }

    void thumbnailLargerThanPicture()
    {
        // A picture smaller than the box in both directions is already shown whole; smaller in
        // one direction only still opens the viewer.
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {10});
        auto w = startLesson(state, prompt);
        auto *box = child<lesson::PictureBox>(w.get(), "Picture_Ur(0)");
        child<QListWidget>(w.get(), "List_Ur(0)")->setCurrentRow(0);
        const QSizeF size = state.grafikaG[13]->sizeTwips();
        const QSize bigger =
            ui::pixelRect(QRectF(0, 0, size.width() + 300, size.height() + 300), box).size();
        box->resize(bigger);
        w->pictureClicked();
        QVERIFY(!w->session().pictureViewer()->isVisible());
        box->resize(bigger.width(), 20);
        w->pictureClicked();
        QVERIFY(w->session().pictureViewer()->isVisible());
    }

    void rightClickOpensInformationPopup()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {10});
        auto w = startLesson(state, prompt);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *menu = child<QMenu>(w.get(), "mnu_Sydyrv_plan");
        QTest::mouseClick(child<QListWidget>(w.get(), "List_Ur(0)")->viewport(), Qt::RightButton);
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(child<QPlainTextEdit>(w.get(), "Text_U(1)")->viewport(), Qt::RightButton);
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(w->centralWidget(), Qt::RightButton, {}, QPoint(3, 3));
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        QTest::mouseClick(w->centralWidget(), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!menu->isVisible());
        w->hide();
    }

    void layoutFollowsTheWindow()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        auto w = startLesson(state, prompt);
        QWidget *content = child<QWidget>(w.get(), "Text_U(1)");
        w->placeControls(lesson::kDesignWidth, lesson::kDesignHeight);
        QCOMPARE(content->geometry(), ui::pixelRect(QRectF(1845, 2505, 9360, 4305), content));
        w->placeControls(2 * lesson::kDesignWidth, 2 * lesson::kDesignHeight);
        QCOMPARE(content->geometry(), ui::pixelRect(QRectF(3690, 5010, 18720, 8610), content));
        w->placeControls(0, 0);
        QCOMPARE(content->geometry(), QRect(0, 0, 0, 0));
        w->placeControls(lesson::kDesignWidth, lesson::kDesignHeight);
        QCOMPARE(content->geometry(), ui::pixelRect(QRectF(1845, 2505, 9360, 4305), content));
        // The tasks window's controls follow the lesson window too.
        QWidget *answer =
            w->session().tasksWindow()->findChild<QWidget *>(QStringLiteral("Text_Un(0)"));
        QVERIFY(answer);
        QCOMPARE(answer->geometry(), ui::pixelRect(QRectF(480, 6150, 11050, 1500), answer));
        // Every control of the table, in both windows, goes where its row says: each window
        // hands over all of its own (the tapes are drawn from the countdown, checked above).
        w->placeControls(2 * lesson::kDesignWidth, 2 * lesson::kDesignHeight);
        for (const lesson::PlacedControl &c : lesson::kPlacedControls) {
            if (QByteArray(c.name).startsWith("Shape_Lenta")) continue;
            const QWidget *owner =
                c.inTasksWindow ? static_cast<QWidget *>(w->session().tasksWindow()) : w.get();
            const auto *control = owner->findChild<QWidget *>(QString::fromLatin1(c.name));
            QVERIFY2(control, c.name);
            QCOMPARE(
                ui::placedGeometry(control),
                ui::pixelRect(QRectF(2 * c.left, 2 * c.top, 2 * c.width, 2 * c.height), control));
        }
    }

    void leavingTheLesson()
    {
        TempCwd cwd;
        {
            ScriptedPrompt prompt;
            content::LessonState state = content::builtInLesson();
            switchOn(state, {12});
            auto w = startLesson(state, prompt);
            prompt.answer(ui::Answer::No);
            QVERIFY(!leaves(w.get())); // No: nothing happens
            QVERIFY(w->session().readingTimer()->isActive());
            QCOMPARE(prompt.seen().last().text, QStringLiteral("Желаете ли изход от урока?"));
            QCOMPARE(prompt.seen().last().defaultButton, 2);
            QVERIFY(!QFile::exists(cwd.file("OTCHET.TXT")));

            state.listUn3[1] = QStringLiteral("15");
            state.listUn3[2] = QStringLiteral("  \r\n");
            state.listUn3[4] = QStringLiteral("x > 0\r\nда");
            prompt.answer(ui::Answer::Yes);
            QVERIFY(leaves(w.get()));
            QFile report(cwd.file("OTCHET.TXT"));
            QVERIFY(report.open(QIODevice::ReadOnly));
            QCOMPARE(report.readAll(),
                     ui::toCp1251("Има въведен текст по следните задачи:\r\nЗадача  1\r\n15\r\n"
                                  "Задача  4\r\nx > 0\r\nда\r\n"));
        }
        {
            // Switch 12 off: the program ends without a file; the close box asks the same way.
            TempCwd other;
            ScriptedPrompt prompt;
            content::LessonState state = content::builtInLesson();
            auto w = startLesson(state, prompt);
            prompt.answer(ui::Answer::Yes);
            QVERIFY(leaves(w.get()));
            QVERIFY(QDir(other.path()).entryList(QDir::Files).isEmpty());
            prompt.answer(ui::Answer::No);
            QVERIFY(!w->close());
            QCOMPARE(prompt.seen().size(), 3);
        }
        {
            // On a network drive nothing is written even with switch 12 on.
            TempCwd other;
            ScriptedPrompt prompt;
            content::LessonState state = content::builtInLesson();
            switchOn(state, {12, 31});
            ui::setDriveTypeProbe([](const QString &) { return ui::DriveNetwork; });
            auto w = startLesson(state, prompt);
            prompt.answer(ui::Answer::Yes);
            QVERIFY(leaves(w.get()));
            QVERIFY(QDir(other.path()).entryList(QDir::Files).isEmpty());
            // On a fixed disk, switch 31 chooses the second name.
            ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
            content::LessonState fixedState = content::builtInLesson();
            switchOn(fixedState, {12, 31});
            auto fixed = startLesson(fixedState, prompt);
            prompt.answer(ui::Answer::Yes);
            QVERIFY(leaves(fixed.get()));
            QVERIFY(QFile::exists(other.file("OTCHET_S.TXT")));
        }
    }

    void appliedLookLastsOnlyThisRun()
    {
        // The look chosen with "Цвят/шрифт" is applied to the running windows and written
        // nowhere: not beside the lesson, not in the user's settings.
        TempCwd cwd;
        QDir(cwd.path()).mkpath("home/.config");
        qputenv("HOME", cwd.file("home").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", cwd.file("home/.config").toLocal8Bit());
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {7});
        auto w = startLesson(state, prompt);
        w->appearanceCommand();
        appearance::AppearanceWindow *look = w->appearance()->window();
        QVERIFY(look);
        look->findChild<QAbstractButton *>(QStringLiteral("Option1(1)"))->click();
        auto *red = look->findChild<QSlider *>(QStringLiteral("Slider1(0)"));
        red->setSliderPosition(200); // a user's move
        look->findChild<QAction *>(QStringLiteral("mnu_zapis"))->trigger();
        QWidget *topic = child<QWidget>(w.get(), "Text_U(0)");
        QCOMPARE(ui::backgroundValue(topic), ui::rgbValue(200, 128, 0));
        // The labels over the tapes take the form colour but stay transparent: the tapes show.
        for (const char *overlay : {"Label_U(1)", "Label_U(2)"}) {
            QCOMPARE(ui::backgroundValue(child<QWidget>(w.get(), overlay)), 128);
            QVERIFY(!child<QWidget>(w.get(), overlay)->autoFillBackground());
        }
        const auto files = QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden;
        QVERIFY(QDir(cwd.path()).entryList(files).isEmpty());
        QVERIFY(QDir(cwd.file("home/.config")).entryList(files | QDir::Dirs).isEmpty());

        // The next run shows the design look again.
        w.reset();
        content::LessonState again = content::builtInLesson();
        auto next = startLesson(again, prompt);
        QCOMPARE(ui::backgroundValue(child<QWidget>(next.get(), "Text_U(0)")), 32768);
    }

    void windowsFirstOpenedAfterALookShowTheSavedLookOnly_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("idle"); // the lesson window drawn and idle before the look
        QTest::newRow("saved with Запис") << true << false;
        QTest::newRow("chosen, then Отказ") << false << false;
        QTest::newRow("saved, windows built at idle") << true << true;
        QTest::newRow("cancelled, windows built at idle") << false << true;
    }
    void windowsFirstOpenedAfterALookShowTheSavedLookOnly()
    {
        // The tasks window and the focus view are first opened after a look was chosen: they
        // show it when it was saved, and the look of the start-up when it was cancelled; the
        // same when the lesson window, once drawn, built them at idle before the look.
        QFETCH(bool, saved);
        QFETCH(bool, idle);
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {7, 16, 24});
        auto w = startLesson(state, prompt);
        w->show();
        if (idle) {
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            const auto built = [] {
                int windows = 0;
                for (const QWidget *top : QApplication::topLevelWidgets())
                    windows += top->objectName() == QLatin1String("Zorvik_n") ||
                               top->objectName() == QLatin1String("Zorvik_Zad");
                return windows;
            };
            for (int pass = 0; pass < 100 && built() < 2; ++pass)
                QCoreApplication::processEvents();
            QCOMPARE(built(), 2);
            QVERIFY(!w->session().tasksWindow()->isVisible());
            QVERIFY(!w->session().focusView()->isVisible());
        }
        w->appearanceCommand();
        appearance::AppearanceWindow *look = w->appearance()->window();
        QVERIFY(look);
        look->findChild<QAbstractButton *>(QStringLiteral("Option1(1)"))->click();
        look->findChild<QSlider *>(QStringLiteral("Slider1(0)"))->setSliderPosition(200);
        look->findChild<QAction *>(QString::fromLatin1(saved ? "mnu_zapis" : "mnu_Otkaz"))
            ->trigger();
        const std::int32_t field = saved ? ui::rgbValue(200, 128, 0) : ui::rgbValue(0, 128, 0);

        w->focusCommand();
        QWidget *focusText = child<QWidget>(w->session().focusView(), "Obsho_Pole");
        QVERIFY(w->session().focusView()->isVisible());
        QCOMPARE(ui::backgroundValue(focusText), field);
        QCOMPARE(ui::backgroundValue(w->session().focusView()), ui::rgbValue(128, 0, 0));

        w->openTasks();
        QVERIFY(w->session().tasksWindow()->isVisible());
        for (const char *name : {"Text_Un(0)", "Text_Un(3)"})
            QCOMPARE(ui::backgroundValue(child<QWidget>(w->session().tasksWindow(), name)), field);
    }

    void projectorLookReachesEveryWindow()
    {
        // The projector look also colours what the four colours of the list do not reach: the
        // tasks window's lists and time left, the lesson window's titles and tapes.
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        auto w = startLesson(state, prompt);
        w->session().tasksWindow();
        w->session().focusView();
        w->useProjectorLook();
        const appearance::ProjectorLook &look = appearance::projectorLook();
        for (QWidget *window :
             {static_cast<QWidget *>(w.get()), static_cast<QWidget *>(w->session().tasksWindow()),
              static_cast<QWidget *>(w->session().focusView())})
            QCOMPARE(ui::backgroundValue(window), look.formBackground);
        for (const char *name : {"Text_Un(0)", "Text_Un(4)", "List_Un(0)", "List_Un(1)"}) {
            QWidget *control = child<QWidget>(w->session().tasksWindow(), name);
            QCOMPARE(ui::backgroundValue(control), look.fieldBackground);
            QCOMPARE(ui::textColourValue(control), look.textColour);
        }
        QCOMPARE(ui::backgroundValue(child<QWidget>(w->session().tasksWindow(), "Picture_Un(0)")),
                 look.formBackground);
        QCOMPARE(
            ui::textColourValue(child<QWidget>(w->session().tasksWindow(), "Chasownik_Label(0)")),
            look.textColour);
        QCOMPARE(ui::backgroundValue(child<QWidget>(w->session().focusView(), "Obsho_Pole")),
                 look.fieldBackground);
        for (const char *title : {"Label_U(0)", "Label_U(3)"}) {
            QCOMPARE(ui::backgroundValue(child<QWidget>(w.get(), title)), look.titleBackground);
            QCOMPARE(ui::textColourValue(child<QWidget>(w.get(), title)), look.titleText);
        }
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ui::backgroundValue(child<QWidget>(
                         w.get(), qPrintable(QStringLiteral("Shape_Lenta(%1)").arg(i)))),
                     look.tapes[std::size_t(i)]);
    }

    // A report that cannot be written: the reason is told, and the pupil tries again, goes
    // back to the lesson, or leaves without it only by choosing so.
    void reportThatCannotBeWrittenIsTold()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {12});
        state.listUn3[2] = QStringLiteral("отговор на задача 2");
        auto w = startLesson(state, prompt);
        const qsizetype before = prompt.seen().size(); // the start-up's own messages
        // A folder in the report's place: the file cannot be written.
        QVERIFY(QDir(cwd.path()).mkdir("OTCHET.TXT"));
        const QString told =
            QStringLiteral("Отчетът с въведените отговори не можа да бъде записан във файла "
                           "OTCHET.TXT.\r\nПричина: на мястото на файла има папка със същото "
                           "име.\r\nАко излезете без отчета, въведените отговори ще бъдат "
                           "загубени.");

        // Back to the lesson (Esc answers so): it goes on as before.
        prompt.answer(ui::Answer::Yes).answer(ui::Answer::Return);
        QVERIFY(!leaves(w.get()));
        QCOMPARE(prompt.seen().size(), before + 2);
        const ui::Message &m = prompt.seen().last();
        QCOMPARE(m.text, told);
        QCOMPARE(m.buttons, ui::Buttons::RetryReturnLeave);
        QCOMPARE(m.defaultButton, 1);
        QCOMPARE(m.icon, ui::Icon::Critical);
        QVERIFY(w->session().readingTimer()->isActive()); // not ended: the lesson goes on
        QCOMPARE(content::item(state.listUn3, 2), QStringLiteral("отговор на задача 2"));

        // Try again while the cause lasts: asked again; the cause removed, the next try writes
        // the report and the lesson ends.
        prompt.answer(ui::Answer::Yes).answer(ui::Answer::Retry).answer(ui::Answer::Retry);
        struct Fixer final : ui::Prompt
        {
            ScriptedPrompt &script;
            QString folder;
            Fixer(ScriptedPrompt &s, QString f) : script(s), folder(std::move(f)) {}
            ui::Answer ask(QWidget *parent, const ui::Message &message) override
            {
                // On the second failure the teacher removes the folder, then the pupil retries.
                if (message.buttons == ui::Buttons::RetryReturnLeave && script.pending() == 1)
                    QDir(folder).removeRecursively();
                return script.ask(parent, message);
            }
        } fixer(prompt, cwd.file("OTCHET.TXT"));
        ui::setPrompt(&fixer);
        QVERIFY(leaves(w.get()));
        ui::setPrompt(&prompt);
        QCOMPARE(prompt.seen().size(), before + 5);
        QCOMPARE(prompt.seen().at(before + 3).text, told);
        QCOMPARE(prompt.seen().at(before + 4).text, told);
        QFile report(cwd.file("OTCHET.TXT"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QVERIFY(report.readAll().endsWith(ui::toCp1251("Задача  2\r\nотговор на задача 2\r\n")));
    }

    // Opening, drawing and closing the appearance window again and again leaves memory flat:
    // what one opening builds, its closing frees. Measured as the resident size after a
    // warm-up.
    void appearanceWindowLeavesNothingBehind()
    {
        if (kAddressSanitizer)
            QSKIP("AddressSanitizer holds freed memory in quarantine: the resident size measures "
                  "that");
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {7});
        auto w = startLesson(state, prompt);
        w->show();
        auto openAndClose = [&](int times) {
            for (int i = 0; i < times; ++i) {
                w->appearanceCommand();
                QPointer<appearance::AppearanceWindow> look = w->appearance()->window();
                QVERIFY(look);
                (void)look->grab(); // drawn, as on a screen
                look->findChild<QAction *>(QStringLiteral("mnu_Otkaz"))->trigger();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
                QVERIFY(!look);
            }
        };
        auto residentKiB = [] {
            QFile statm(QStringLiteral("/proc/self/statm"));
            if (!statm.open(QIODevice::ReadOnly)) return qint64(-1);
            const QList<QByteArray> fields = statm.readAll().split(' ');
            return fields.value(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
        };
        openAndClose(30); // the caches of the first openings (faces, styles) fill
        const qint64 before = residentKiB();
        if (before < 0) QSKIP("no /proc/self/statm to measure with");
        openAndClose(300);
        const qint64 growth = residentKiB() - before;
        qInfo("300 openings: resident size %+lld KiB", growth);
        // 33 KiB an opening would be almost 10 MiB.
        QVERIFY2(growth < 2048, qPrintable(QStringLiteral("grew by %1 KiB").arg(growth)));
    }

    // The system ends the lesson (a termination signal, a logout): what the pupil typed, in
    // the answer field and in the focus view opened from it, reaches the report, and nothing
    // is asked, not even when the report cannot be written.
    void systemEndWritesReport()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {1, 12, 24});
        auto w = startLesson(state, prompt);
        const qsizetype before = prompt.seen().size();
        tasks::TasksWindow *t = w->session().tasksWindow();
        t->openFromLesson();
        auto *answer = child<QPlainTextEdit>(t, "Text_Un(0)");
        QVERIFY(!answer->isReadOnly());
        QTest::keyClicks(answer, "15");
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(answer, &in);
        action(t, "mnu_Pylen_Ekran")->trigger();
        auto *typed = child<QPlainTextEdit>(w->session().focusView(), "Obsho_Pole");
        QVERIFY(w->session().focusView()->isVisible());
        QVERIFY(!typed->isReadOnly());
        typed->moveCursor(QTextCursor::End);
        QTest::keyClicks(typed, " cm");

        QSignalSpy left(&(w.get())->session(), &lesson::LessonSession::left);
        w->session().endBySystem();
        QCOMPARE(left.count(), 1);
        QCOMPARE(prompt.seen().size(), before);
        QFile report(cwd.file("OTCHET.TXT"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QCOMPARE(report.readAll(),
                 ui::toCp1251("Има въведен текст по следните задачи:\r\nЗадача  1\r\n15 cm\r\n"));
        report.close();

        // A report that cannot be written: still no question, and the program ends.
        TempCwd other;
        content::LessonState second = content::builtInLesson();
        switchOn(second, {12});
        second.listUn3[3] = QStringLiteral("x");
        auto w2 = startLesson(second, prompt);
        QVERIFY(QDir(other.path()).mkdir("OTCHET.TXT"));
        QSignalSpy left2(&(w2.get())->session(), &lesson::LessonSession::left);
        w2->session().endBySystem();
        QCOMPARE(left2.count(), 1);
        QCOMPARE(prompt.seen().size(), before + 1); // only the second start-up's message
    }

    // Characters the report cannot keep are listed before the program ends; a control
    // character never reaches the file.
    void reportTellsUnkeptCharacters()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {12});
        state.listUn3[1] = QStringLiteral("a") + QChar(7) + QStringLiteral("b中");
        auto w = startLesson(state, prompt);
        prompt.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
        QVERIFY(leaves(w.get()));
        QCOMPARE(prompt.seen().last().text,
                 QStringLiteral("Отчетът OTCHET.TXT е записан, но тези знаци не могат да се "
                                "запазят в него:\r\n中\r\nНа тяхно място е записан знакът „?“."
                                "\r\nУправляващи знаци, пропуснати във файла: BEL."));
        QFile report(cwd.file("OTCHET.TXT"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QVERIFY(report.readAll().endsWith("1\r\nab?\r\n"));
    }

    // The lesson folder deleted during the lesson: leaving says so and offers to try again.
    void reportInDeletedFolderIsTold()
    {
        const QString home = QDir::currentPath();
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {12});
        state.listUn3[1] = QStringLiteral("15");
        auto gone = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(gone->path()));
        auto w = startLesson(state, prompt);
        QVERIFY(gone->remove());
        prompt.answer(ui::Answer::Yes).answer(ui::Answer::Return);
        w->exitLesson();
        QVERIFY(QDir::setCurrent(home));
        const ui::Message &m = prompt.seen().last();
        QCOMPARE(m.buttons, ui::Buttons::RetryReturnLeave);
        QVERIFY2(m.text.contains(QStringLiteral("папката, в която се записва, вече не съществува")),
                 qPrintable(m.text));
    }

    void reportLeftOnlyByChoice()
    {
        TempCwd cwd;
        ScriptedPrompt prompt;
        content::LessonState state = content::builtInLesson();
        switchOn(state, {12});
        auto w = startLesson(state, prompt);
        const qsizetype before = prompt.seen().size();
        QVERIFY(QDir(cwd.path()).mkdir("OTCHET.TXT"));
        prompt.answer(ui::Answer::Yes).answer(ui::Answer::Leave);
        QVERIFY(leaves(w.get()));
        QCOMPARE(prompt.seen().size(), before + 2);
        QVERIFY(QFileInfo(cwd.file("OTCHET.TXT")).isDir());
    }
};

QTEST_MAIN(TestLessonWindow)
#include "test_lesson_window.moc"
