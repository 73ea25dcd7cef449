#pragma once
// The lesson being played, behind its windows: the reading countdown and the task state, the
// start-up's configuration and drive rule, the windows that open from the lesson (built on first
// use and wired here), the look saved for all of them, and leaving with the report. The lesson
// window shows it and hands it the pupil's commands; a test drives it with no window at all.

#include "appearance/lookcontrols.h"
#include "config/reader.h"
#include "content/lessonstate.h"
#include "core/stepclock.h"
#include "readingmodel.h"
#include "tasks/taskmodel.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <optional>

class QTimer;
class QWidget;

namespace zorvik::tasks {
class TasksWindow;
}
namespace zorvik::appearance {
class FocusView;
}

namespace zorvik::lesson {

class PictureViewer;

class LessonSession : public QObject
{
    Q_OBJECT
  public:
    explicit LessonSession(content::LessonState &state, QObject *parent = nullptr);
    ~LessonSession() override;

    // The start-up's steps that belong to no window, in their order: the configuration file
    // (its switches decide everything after it), the drive rule, the plan's reading state, no
    // task countdown yet. The look as it stands then is the look later windows are built with.
    void start();

    content::LessonState &state() const { return m_state; }
    const ReadingModel &reading() const { return m_reading; }
    // The task on screen and its countdown; the tasks window shows it.
    tasks::TaskModel &tasks() { return m_tasks; }
    const config::ConfigOutcome &configOutcome() const { return m_config; }
    // The drive rule taken at start-up: saving and the report only on fixed or removable storage.
    bool savingAllowed() const { return m_savingAllowed; }
    QTimer *readingTimer() const { return m_timer1; }

    // The window the lesson is shown in: questions are asked over it, and the windows opened
    // from the lesson take its design size (their texts shrink as its texts do).
    void setHome(QWidget *window, QSize design);

    // --- the reading countdown; each command reports what it did through readingChanged ---
    // Plan row `row` (1-based) was chosen.
    void choose(int row);
    // Timer1 on, its real time counted from now; off.
    void startReading();
    void stopReading();
    // What a screen reader is told of a reading step, each once: the end of a point's reading
    // time, the plan covered, and "Задачи/Речник" the first time a covered point opens it.
    // Empty when the step covered no point.
    QString readingNews(const ReadingEvents &events);

    // --- the plan ---
    // The plan list's rows: the plan entries long enough to be listed, in the order of their
    // codes, as the start-up made them.
    const QStringList &planRows() const { return m_planRows; }
    // The plan entry that row `row` (0-based) shows, -1 for none.
    int planEntry(int row) const;
    // The picture of plan row `row`, null when it shows none of its own.
    content::Picture rowPicture(int row) const;
    // The first picture of a plan row after `row` (-1: from the first row): the one a pupil is
    // likely to see next, to be decoded beforehand.
    content::Picture nextRowPicture(int row) const;

    // --- the picture the lesson window shows ---
    // Its kind (0 none yet, 1 a plan picture, 2 one of the lesson's own pictures 1..3) and
    // number: what a click on it enlarges, nothing below 1.
    int pictureKind() const { return m_pictureKind; }
    qint64 pictureIndex() const { return m_pictureIndex; }
    // Plan entry `entry` (0: the topic) was shown: the picture it shows (its own, or the
    // lesson's picture 1, which leaves the kind as it was).
    content::Picture showPlanEntry(int entry);
    // A teacher's text or authors' text i was shown: the picture that replaces the one shown,
    // none when the shown one stays.
    std::optional<content::Picture> showInformation();
    std::optional<content::Picture> showAuthors(int i);
    // The picture a click on the picture box enlarges, null when none.
    content::Picture pictureToEnlarge() const;

    // --- the windows opened from the lesson, built hidden on first use ---
    // The tasks window takes the start-up's configuration, drive rule and switches, and the
    // look saved so far; the focus view the saved look.
    tasks::TasksWindow *tasksWindow();
    appearance::FocusView *focusView();
    PictureViewer *pictureViewer();
    tasks::TasksWindow *builtTasksWindow() const { return m_tasksWindow; }
    // The lesson window hid itself: the countdown stops and the tasks window opens in its place.
    void openTasks(const QRect &frame);

    // --- the look ---
    // The controls a look reaches: the lesson window's (when given), the tasks window's and the
    // focus view's, each where asked for and built.
    appearance::LookTargets lookTargets(const appearance::LookControls *lesson, bool tasks,
                                        bool focus) const;
    // "Запис" of the appearance window applied the look to the lesson window: the windows built
    // so far take it, and those built later.
    void lookSaved();
    // "За проектор": the projector look in every window built so far, and in those built later.
    void useProjectorLook(const appearance::LookControls &lesson);

    // --- leaving ---
    // The report, when it is due: false when it could not be written and the pupil chose to go
    // back to the lesson (the countdown goes on as before). The words telling whether it was
    // written are reportWords() then.
    bool leave();
    const QString &reportWords() const { return m_reportWords; }
    // The lesson is over: left() is emitted, once.
    void finish();

  public slots:
    // One 100 ms step of the reading countdown; every tenth step is one second of reading.
    void onTimer1();
    // A firing of Timer1: one step for every 100 ms of real time passed since the last step.
    void onTimer1Fired();
    // One second of the reading countdown.
    void countdownStep();
    // The system ends the lesson (a termination signal, the desktop session's logout): the
    // answer on screen is kept, the report written as "Изход" writes it but without any
    // question (a failure goes to the terminal), and the program ends.
    void endBySystem();
    // The program ends from under the lesson (its display is gone): the report is written from
    // the answers already kept, touching no window, unless the lesson was ended already.
    void writeReportAtExit();

  signals:
    // What a choice or a countdown step did, for the lesson window to draw.
    void readingChanged(const zorvik::lesson::ReadingEvents &events);
    // The tasks window was built: the lesson window's layout places its controls too.
    void tasksWindowBuilt();
    // The tasks window went back to the lesson: the countdown runs again; the lesson window
    // shows itself.
    void returnedToLesson();
    // The lesson is over (left through "Изход", or ended by the system).
    void left();

  private:
    void report(const ReadingEvents &events);
    // Applies the look last saved (if any) to windows built after it.
    void applySavedLook(bool tasks, bool focus);
    // False when the report could not be written and the pupil chose to go back to the lesson.
    // Without a pupil to ask (askPupil false) nothing is shown: a failure and the characters
    // the report could not keep go to the terminal.
    bool writeExitReport(bool askPupil);

    content::LessonState &m_state;
    ReadingModel m_reading;
    tasks::TaskModel m_tasks;
    config::ConfigOutcome m_config;
    bool m_savingAllowed = true;
    int m_pictureKind = 0;
    qint64 m_pictureIndex = 0;
    QStringList m_planRows;
    QStringList m_lookAtStart; // the appearance list as the start-up left it
    QStringList m_savedLook;   // the list as "Запис" last applied it; empty: none yet
    QTimer *m_timer1 = nullptr;
    ui::StepClock m_steps; // the real time Timer1 counts down
    bool m_toldTasksOpen = false;
    QString m_reportWords;
    bool m_ending = false; // ended by the system, or the report written at an unexpected end
    bool m_finished = false;

    QPointer<QWidget> m_home;
    QSize m_design;
    tasks::TasksWindow *m_tasksWindow = nullptr;
    appearance::FocusView *m_focus = nullptr;
    PictureViewer *m_viewer = nullptr;
};

} // namespace zorvik::lesson
