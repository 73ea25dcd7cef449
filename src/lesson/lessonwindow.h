#pragma once
// The lesson window "Zorvik": the program's main window. Its start-up runs the start-up of the
// whole program; it shows the plan, the reading countdown and progress tapes, the teacher's
// material and the authors' texts, and leads to the tasks window.

#include "appearance/lookcontrols.h"
#include "config/reader.h"
#include "content/lessonstate.h"
#include "core/stepclock.h"
#include "layout.h"
#include "readingmodel.h"
#include "tapes.h"

#include <QMainWindow>
#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTimer;

namespace zorvik::ui {
class Announcer;
class ProgressLabel;
} // namespace zorvik::ui
namespace zorvik::tasks {
class TasksWindow;
}
namespace zorvik::appearance {
class AppearanceLauncher;
class FocusView;
} // namespace zorvik::appearance

namespace zorvik::lesson {

class PictureBox;
class PictureViewer;

class LessonWindow : public QMainWindow
{
    Q_OBJECT
  public:
    // Builds the window and runs the start-up; the window is shown by the caller.
    explicit LessonWindow(content::LessonState &state, QWidget *parent = nullptr);
    ~LessonWindow() override;

    // --- state, for the other windows and for tests ---
    const ReadingModel &reading() const { return m_reading; }
    int planCount() const { return m_reading.planCount(); }
    int planTime(int i) const { return m_reading.planTime(i); }
    int planSeen(int i) const { return m_reading.planSeen(i); }
    int tapeSteps() const { return m_reading.tapeSteps(); }
    int tapeRow() const { return m_tapeRow; }
    std::int32_t tickCount() const { return m_reading.tickCount(); }
    int pictureKind() const { return m_pictureKind; }
    qint64 pictureIndex() const { return m_pictureIndex; }
    const TapeGeometry &tapeGeometry() const { return m_tape; }
    const LayoutRatio &layoutRatio() const { return m_ratio; }
    const config::ConfigOutcome &configOutcome() const { return m_config; }
    // The exact text of the content box (CR LF kept).
    const QString &contentText() const { return m_contentText; }

    // The tasks window and the focus view come into being, hidden, the first time they are
    // needed; the tasks window then takes the start-up's configuration, drive rule and
    // switches, and both take the look applied so far.
    tasks::TasksWindow *tasksWindow();
    appearance::FocusView *focusView();
    // The picture of a plan row, and decoding ahead the next plan picture after a row.
    content::Picture rowPicture(int row) const;
    void preparePictureAfter(int row);
    // The full-size viewer, built the first time a picture is enlarged.
    PictureViewer *pictureViewer();
    appearance::AppearanceLauncher *appearance() const { return m_appearance; }
    QTimer *readingTimer() const { return m_timer1; }

    // Places every control of both main windows for an inner size in twips; the tapes keep
    // the progress they show.
    void placeControls(float innerWidth, float innerHeight);

    // The look for a projector, in every window, as "За проектор" of "Цвят/шрифт" gives it.
    void useProjectorLook();

  signals:
    // The lesson was left through "Изход" (confirmed, the report written when it is due).
    void left();

  public slots:
    // One 100 ms step of the reading countdown; every tenth step is one second of reading.
    void onTimer1();
    // A firing of Timer1: one step for every 100 ms of real time passed since the last step.
    void onTimer1Fired();
    // One second of the reading countdown.
    void countdownStep();

    void openTasks();            // "Задачи/Речник"
    void exitLesson();           // "Изход"
    void focusCommand();         // "Фокус"
    void appearanceCommand();    // "Цвят/шрифт"
    void showInformation(int i); // information entry i (1..9)
    void showAuthors(int i);     // authors entry i (1..3)
    void pictureClicked();       // click on the picture box
    void toggleFullScreen();
    void openMenuBarByKey(); // F10
    // The system ends the lesson (a termination signal, the desktop session's logout): the
    // answer on screen is kept, the report written as "Изход" writes it but without any
    // question (a failure goes to the terminal), and the program ends.
    void endBySystem();
    // The program ends from under the lesson (its display is gone): the report is written from
    // the answers already kept, touching no window, unless the lesson was ended already.
    void writeReportAtExit();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void buildControls();
    void buildMenus();
    void startUp();
    void applyLessonSwitches();
    void buildCaption();
    void tapeStart();
    void fillPlan();
    // Timer1 on, its real time counted from now.
    void startReadingTimer();
    // The picture of plan entry `entry` (0: the topic) with the picture state.
    void showPlanPicture(int entry);
    void planClicked(int row);
    // Draws what the reading countdown did.
    void drawReading(const ReadingEvents &events);
    // The plan list got the keyboard: its current item is the chosen row, announced.
    void announceChosenRow();
    // The window became active: where the keyboard is, told to a screen reader.
    void announceFocus();
    void advancePlanTape();
    void showReadingTape();
    void showPlanTape();
    // The values the tapes show, for a screen reader: rows covered, seconds left.
    void updateTapeValues();
    // Tells a screen reader what a reading step opened.
    void announceReading(const ReadingEvents &events);
    void setContent(const QString &text);
    // Before a command replaces the content box's text: the box gets the keyboard; true when it
    // had it already.
    bool focusContentFirst();
    // After it: the new text's heading is told when the box had the keyboard already.
    void tellContent(bool hadFocus);
    void showPicture(const content::Picture &picture);
    // Leaving the lesson after a Yes: the report, then the end of the program; back to the
    // lesson when the report failed and the pupil chose to go back.
    void leaveLesson();
    // False when the report could not be written and the pupil chose to go back to the lesson.
    // Without a pupil to ask (askPupil false) nothing is shown: a failure and the characters
    // the report could not keep go to the terminal.
    bool writeExitReport(bool askPupil = true);
    // The controls the layout places: this window's, and the tasks window's once it is built.
    content::PlacedWidgets placedControls() const;
    // The controls a look reaches: this window's, the tasks window's and the focus view's, each
    // where asked for and built.
    appearance::LookTargets lookTargets(bool lesson, bool tasks, bool focus);
    // Applies the look last saved in the appearance window (if any) to a window built later.
    void applySavedLook(bool tasks, bool focus);

    content::LessonState &m_state;

    // lesson-window state
    ReadingModel m_reading;
    LayoutRatio m_ratio;
    std::uint8_t m_tapeRow = 0;
    TapeGeometry m_tape;
    std::uint8_t m_pictureKind = 0;
    qint64 m_pictureIndex = 0;
    config::ConfigOutcome m_config;
    QString m_contentText;
    bool m_rowChangedByPress = false;
    bool m_endingBySystem = false;
    bool m_savingAllowed = true; // the drive rule, taken at start-up
    bool m_laidOut = false;      // the layout step has placed the controls at least once
    QSize m_design;              // the window's size as designed, with its menu bar
    bool m_painted = false;      // the window has been drawn at least once
    QStringList m_lookAtStart;   // the appearance list as the start-up left it
    QStringList m_savedLook;     // the list as "Запис" last applied it; empty: none yet

    // controls
    QWidget *m_inner = nullptr;
    QPlainTextEdit *m_topic = nullptr;              // Text_U(0)
    QPlainTextEdit *m_content = nullptr;            // Text_U(1)
    QListWidget *m_plan = nullptr;                  // List_Ur(0)
    std::array<QLabel *, 4> m_labels{};             // Label_U(0..3)
    ui::ProgressLabel *m_planProgress = nullptr;    // Label_U(1), over the plan tape
    ui::ProgressLabel *m_readingProgress = nullptr; // Label_U(2), over the reading tape
    PictureBox *m_picture = nullptr;                // Picture_Ur(0)
    std::array<QWidget *, 4> m_shapes{};            // Shape_Lenta(0..3)
    std::array<QRectF, 4> m_shapeTwips;             // where each tape part stands now, in twips
    QTimer *m_timer1 = nullptr;
    ui::StepClock m_steps; // the real time Timer1 counts down
    ui::Announcer *m_announcer = nullptr;
    bool m_toldTasksOpen = false; // "Задачи/Речник" has been told available once
    QString m_reportWords;        // what leaving tells about the report; empty: nothing due
    bool m_leaving = false;       // left, the words about the report still being told

    // menus
    QAction *m_exit = nullptr;            // Izhod
    QAction *m_fokus = nullptr;           // mnu_Fokus
    QAction *m_colour = nullptr;          // mnu_Cwqt
    QAction *m_toTasks = nullptr;         // mnu_Wyprosi
    QMenu *m_infoMenu = nullptr;          // mnu_Sydyrv_plan
    std::array<QAction *, 10> m_info{};   // Sydyrv_pla(1..9)
    QMenu *m_authorsMenu = nullptr;       // awtor0
    std::array<QAction *, 4> m_authors{}; // awtori(1..3)

    // the other windows
    tasks::TasksWindow *m_tasks = nullptr;
    appearance::FocusView *m_focus = nullptr;
    PictureViewer *m_viewer = nullptr;
    appearance::AppearanceLauncher *m_appearance = nullptr;
};

} // namespace zorvik::lesson
