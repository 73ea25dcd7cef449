#pragma once
// The lesson window "Zorvik": the program's main window. It shows the lesson session: the plan,
// the reading countdown and progress tapes, the teacher's material and the authors' texts, and
// hands the pupil's commands to the session, which leads to the tasks window.

#include "appearance/lookcontrols.h"
#include "layout.h"
#include "lessonsession.h"
#include "tapesview.h"

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace zorvik::ui {
class Announcer;
class ProgressLabel;
} // namespace zorvik::ui
namespace zorvik::appearance {
class AppearanceLauncher;
} // namespace zorvik::appearance

namespace zorvik::lesson {

class PictureBox;
class PlanList;

class LessonWindow : public QMainWindow
{
    Q_OBJECT
  public:
    // Builds the window over a started session and runs the window's part of the start-up;
    // the window is shown by the caller.
    explicit LessonWindow(LessonSession &session, QWidget *parent = nullptr);
    ~LessonWindow() override;

    LessonSession &session() const { return m_session; }
    // Where the tapes stand, and the layout captured at start-up.
    const TapeGeometry &tapeGeometry() const { return m_tapes->geometry(); }
    int tapeRow() const { return m_tapes->row(); }
    const LayoutRatio &layoutRatio() const { return m_ratio; }
    // The exact text of the content box (CR LF kept).
    const QString &contentText() const { return m_contentText; }
    appearance::AppearanceLauncher *appearance() const { return m_appearance; }

    // Decoding ahead the next plan picture after a row (-1: the first).
    void preparePictureAfter(int row);

    // Places every control of both main windows for an inner size in twips; the tapes keep
    // the progress they show.
    void placeControls(float innerWidth, float innerHeight);

    // The look for a projector, in every window, as "За проектор" of "Цвят/шрифт" gives it.
    void useProjectorLook();

  public slots:
    void openTasks();            // "Задачи/Речник"
    void exitLesson();           // "Изход"
    void focusCommand();         // "Фокус"
    void appearanceCommand();    // "Цвят/шрифт"
    void showInformation(int i); // information entry i (1..9)
    void showAuthors(int i);     // authors entry i (1..3)
    void pictureClicked();       // click on the picture box
    void toggleFullScreen();
    void openMenuBarByKey(); // F10

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void buildControls();
    void buildMenus();
    void startUp();
    void applyLessonSwitches();
    void fillPlan();
    // The picture of plan entry `entry` (0: the topic) with the picture state.
    void showPlanPicture(int entry);
    void planClicked(int row);
    // Draws what the reading countdown did.
    void drawReading(const ReadingEvents &events);
    // The window became active: where the keyboard is, told to a screen reader.
    void announceFocus();
    // Back from the tasks window: shown, the keyboard in the plan on the chosen point.
    void returnFromTasks();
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
    // The controls the layout places: this window's, and the tasks window's once it is built.
    content::PlacedWidgets placedControls() const;
    // The controls of this window a look reaches.
    appearance::LookControls lookControls();

    LessonSession &m_session;
    content::LessonState &m_state;
    const ReadingModel &m_reading;

    LayoutRatio m_ratio;
    QString m_contentText;
    bool m_laidOut = false; // the layout step has placed the controls at least once
    QSize m_design;         // the window's size as designed, with its menu bar
    bool m_painted = false; // the window has been drawn at least once
    bool m_leaving = false; // left, the words about the report still being told

    // controls
    QWidget *m_inner = nullptr;
    QPlainTextEdit *m_topic = nullptr;   // Text_U(0)
    QPlainTextEdit *m_content = nullptr; // Text_U(1)
    PlanList *m_plan = nullptr;          // List_Ur(0)
    std::array<QLabel *, 4> m_labels{};  // Label_U(0..3)
    PictureBox *m_picture = nullptr;     // Picture_Ur(0)
    std::unique_ptr<TapesView> m_tapes;  // Shape_Lenta(0..3), Label_U(1), Label_U(2)
    ui::Announcer *m_announcer = nullptr;

    // menus
    QAction *m_exit = nullptr;            // Izhod
    QAction *m_fokus = nullptr;           // mnu_Fokus
    QAction *m_colour = nullptr;          // mnu_Cwqt
    QAction *m_toTasks = nullptr;         // mnu_Wyprosi
    QMenu *m_infoMenu = nullptr;          // mnu_Sydyrv_plan
    std::array<QAction *, 10> m_info{};   // Sydyrv_pla(1..9)
    QMenu *m_authorsMenu = nullptr;       // awtor0
    std::array<QAction *, 4> m_authors{}; // awtori(1..3)

    appearance::AppearanceLauncher *m_appearance = nullptr;
};

} // namespace zorvik::lesson
