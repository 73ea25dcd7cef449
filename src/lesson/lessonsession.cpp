#include "lessonsession.h"

#include "appearance/appearancelogic.h"
#include "appearance/appearancewindow.h"
#include "appearance/focusview.h"
#include "content/messages.h"
#include "core/drive.h"
#include "core/numtext.h"
#include "exitreport.h"
#include "pictureviewer.h"
#include "plan.h"
#include "tasks/taskswindow.h"
#include "ui/prompt.h"
#include "ui/textzoom.h"

#include <QDir>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace zorvik::lesson {

using content::Switch;

LessonSession::LessonSession(content::LessonState &state, QObject *parent)
    : QObject(parent), m_state(state), m_reading(state), m_tasks(state)
{
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    connect(m_timer1, &QTimer::timeout, this, &LessonSession::onTimer1Fired);
}

LessonSession::~LessonSession()
{
    delete m_tasksWindow;
    delete m_focus;
    delete m_viewer;
}

void LessonSession::start()
{
    // The configuration first: its switches and offered tasks decide what every later step
    // does, and a message about it comes before any window.
    m_config = config::readConfiguration(m_state, nullptr);
    // The folder's drive does not change while the lesson runs: taken once.
    m_savingAllowed = ui::writableDrive(ui::driveTypeOf(QDir::currentPath()));
    // The reading state counts the plan as the configuration left it.
    m_planRows = lesson::planRows(m_state.planZorvik);
    m_reading.start();
    m_state.setCountdownTask(0);
    // Windows built later read the look as it stands now, not an appearance window's choices
    // that were never saved.
    m_lookAtStart = m_state.appearanceList;
}

void LessonSession::setHome(QWidget *window, QSize design)
{
    m_home = window;
    m_design = design;
}

// ---------------------------------------------------------------- the reading countdown

void LessonSession::report(const ReadingEvents &events)
{
    emit readingChanged(events);
}

void LessonSession::choose(int row)
{
    report(m_reading.choose(row));
}

void LessonSession::startReading()
{
    m_steps.start();
    m_timer1->start();
}

void LessonSession::stopReading()
{
    m_timer1->stop();
}

void LessonSession::onTimer1Fired()
{
    // One step for every 100 ms passed: a late firing catches up. A step that stops the
    // timer ends the catching up.
    for (int due = m_steps.take(); due > 0 && m_timer1->isActive(); --due)
        onTimer1();
}

void LessonSession::onTimer1()
{
    report(m_reading.tick());
}

void LessonSession::countdownStep()
{
    report(m_reading.countdownStep());
}

QString LessonSession::readingNews(const ReadingEvents &events)
{
    if (!events.contains(ReadingEvent::RowCovered)) return {};
    // The plan tape's new value is heard with its name.
    const int count = m_reading.planCount();
    QStringList news{QStringLiteral("Времето за четене на точката изтече."),
                     QStringLiteral("Покритие на плана: %1 от %2 точки.")
                         .arg(count - m_reading.rowsLeft())
                         .arg(count)};
    if (events.contains(ReadingEvent::PlanCovered)) news << QStringLiteral("Планът е преминат.");
    if (m_reading.tasksAvailable() && !std::exchange(m_toldTasksOpen, true))
        news << QStringLiteral("Задачи/Речник е достъпно.");
    return news.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------- the plan

int LessonSession::planEntry(int row) const
{
    if (row < 0 || row >= m_planRows.size()) return -1;
    return matchPlanEntry(m_state.planZorvik, m_planRows.at(row));
}

content::Picture LessonSession::rowPicture(int row) const
{
    const int entry = planEntry(row);
    return entry < 0 ? nullptr : m_state.planPicture(entry);
}

content::Picture LessonSession::nextRowPicture(int row) const
{
    for (int next = row + 1; next < m_planRows.size(); ++next)
        if (const content::Picture picture = rowPicture(next)) return picture;
    return nullptr;
}

// ---------------------------------------------------------------- the picture shown

content::Picture LessonSession::showPlanEntry(int entry)
{
    const qint64 number = ui::leadingTruncated(m_state.pictureNumber(content::PlanPictures, entry));
    m_pictureIndex = number;
    if (const content::Picture picture = m_state.planPicture(entry)) {
        m_pictureKind = 1;
        return picture;
    }
    // A number with no stored picture: nothing to enlarge.
    if (number > 0) m_pictureIndex = 0;
    return m_state.grafikaW[1];
}

std::optional<content::Picture> LessonSession::showInformation()
{
    if (content::samePicture(m_state.grafikaW[3], m_state.grafikaW[1])) return std::nullopt;
    m_pictureIndex = 3;
    m_pictureKind = 2;
    return m_state.grafikaW[3];
}

std::optional<content::Picture> LessonSession::showAuthors(int i)
{
    if (i != 1) return std::nullopt;
    m_pictureIndex = 2;
    m_pictureKind = 2;
    return m_state.grafikaW[2];
}

content::Picture LessonSession::pictureToEnlarge() const
{
    if (m_pictureIndex < 1) return nullptr;
    if (m_pictureKind == 1) return m_state.numberedPicture(m_pictureIndex);
    if (m_pictureKind == 2 && m_pictureIndex <= 3)
        return m_state.grafikaW[std::size_t(m_pictureIndex)];
    return nullptr;
}

// ---------------------------------------------------------------- the other windows

tasks::TasksWindow *LessonSession::tasksWindow()
{
    if (m_tasksWindow) return m_tasksWindow;
    // Built as the start-up would have built it: it reads the appearance list as the start-up
    // left it.
    QStringList current = std::exchange(m_state.appearanceList, m_lookAtStart);
    m_tasksWindow = new tasks::TasksWindow(m_state, m_tasks);
    // It takes the lesson window's place, at its size: its texts shrink as those do.
    if (m_design.isValid()) ui::fitTexts(m_tasksWindow, m_design);
    connect(m_tasksWindow, &tasks::TasksWindow::returnToLessonRequested, this, [this] {
        startReading();
        emit returnedToLesson();
    });
    connect(m_tasksWindow, &tasks::TasksWindow::pictureRequested, this,
            [this](const content::Picture &picture, const QSizeF &outer) {
                if (picture)
                    pictureViewer()->showPicture(picture, picture->sizeTwips(), outer,
                                                 m_tasksWindow);
            });
    connect(m_tasksWindow, &tasks::TasksWindow::focusRequested, this,
            [this](const QString &text, bool readOnly) {
                focusView()->present(text, readOnly, m_tasksWindow);
            });

    // The start-up's steps for the tasks window, in their order.
    if (m_config.taskListGiven)
        m_tasksWindow->applyConfiguredOffer(m_config.offeredLabels, m_config.moreCaption);
    m_tasksWindow->applyDriveRule(m_savingAllowed);
    m_tasksWindow->applyStartupSwitches();
    if (m_state.switchOn(Switch::MoreTasksMenu)) m_tasksWindow->enableMoreMenu();
    m_state.appearanceList = std::move(current);

    emit tasksWindowBuilt();
    applySavedLook(true, false);
    return m_tasksWindow;
}

appearance::FocusView *LessonSession::focusView()
{
    if (m_focus) return m_focus;
    // Built as the start-up would have built it, with the look saved since then.
    QStringList current = std::exchange(m_state.appearanceList, m_lookAtStart);
    m_focus = new appearance::FocusView(m_state);
    m_state.appearanceList = std::move(current);
    // What the pupil typed there into the answer goes back to the tasks window.
    connect(m_focus, &appearance::FocusView::textReturned, this, [this](const QString &text) {
        if (m_tasksWindow) m_tasksWindow->takeFocusText(text);
    });
    applySavedLook(false, true);
    return m_focus;
}

PictureViewer *LessonSession::pictureViewer()
{
    if (!m_viewer) m_viewer = new PictureViewer;
    return m_viewer;
}

void LessonSession::openTasks(const QRect &frame)
{
    stopReading();
    tasksWindow()->setGeometry(frame);
    m_tasksWindow->openFromLesson();
}

// ---------------------------------------------------------------- the look

appearance::LookTargets LessonSession::lookTargets(const appearance::LookControls *lesson,
                                                   bool tasks, bool focus) const
{
    appearance::LookTargets targets;
    if (lesson) targets.lesson = *lesson;
    if (tasks && m_tasksWindow) {
        const tasks::TasksWindow::LookedControls controls = m_tasksWindow->lookedControls();
        appearance::LookControls &other = targets.tasks;
        other.window = m_tasksWindow;
        other.onForm = {controls.thumbnail};
        other.fields = controls.fields;
        other.lists = controls.lists;
        other.ownLists = controls.lists;
        other.clock = controls.clock;
    }
    if (focus && m_focus) targets.focus = m_focus->lookControls();
    return targets;
}

void LessonSession::lookSaved()
{
    m_savedLook = m_state.appearanceList;
    applySavedLook(true, true);
}

void LessonSession::useProjectorLook(const appearance::LookControls &lesson)
{
    appearance::setProjectorLook(m_state.appearanceList);
    QStringList look = m_state.appearanceList;
    appearance::applyAppearance(look, content::item(look, appearance::kFaceItem),
                                lookTargets(&lesson, true, true));
    m_savedLook = m_state.appearanceList;
}

void LessonSession::applySavedLook(bool tasks, bool focus)
{
    if (m_savedLook.isEmpty() || !((tasks && m_tasksWindow) || (focus && m_focus))) return;
    QStringList look = m_savedLook;
    appearance::applyAppearance(look, content::item(look, appearance::kFaceItem),
                                lookTargets(nullptr, tasks, focus));
}

// ---------------------------------------------------------------- leaving

bool LessonSession::leave()
{
    const bool reading = m_timer1->isActive();
    stopReading();
    m_reportWords.clear();
    if (writeExitReport(true)) return true;
    // Back to the lesson: the answers stay for another try.
    if (reading) startReading();
    return false;
}

void LessonSession::finish()
{
    if (std::exchange(m_finished, true)) return;
    emit left();
}

void LessonSession::endBySystem()
{
    if (std::exchange(m_ending, true)) return;
    stopReading();
    // Text typed in the focus view goes back to the answer field as it closes; the answer on
    // screen is kept as going back to the lesson keeps it.
    if (m_focus) m_focus->hide();
    if (m_tasksWindow) m_tasksWindow->keepAnswer();
    writeExitReport(false);
    finish();
}

void LessonSession::writeReportAtExit()
{
    if (std::exchange(m_ending, true)) return;
    writeExitReport(false);
}

bool LessonSession::writeExitReport(bool askPupil)
{
    if (!m_state.switchOn(Switch::ExitReport)) return true;
    // The drive rule of the start-up: a folder deleted since must fail as a write, not be
    // taken for a drive of no kind.
    if (!m_savingAllowed) return true;
    const QString name = QString::fromLatin1(
        m_state.switchOn(Switch::ScrambledTexts) ? kReportFileScrambled : kReportFilePlain);
    const QString text = reportText(m_state.listUn3, int(m_state.uslowieL[0].size()));
    // Only the pupil's own choice leaves without the report.
    for (;;) {
        QString error;
        ui::UnkeptCharacters unkept;
        if (writeReport(name, text, &error, &unkept)) {
            m_reportWords = messages::reportWrittenWords(name);
            if (unkept.isEmpty()) return true;
            if (!askPupil) {
                std::fprintf(stderr, "zorvik: %s\n",
                             qPrintable(messages::reportUnkeptNote(name, unkept)));
                return true;
            }
            ui::prompt().ask(m_home, messages::reportUnkeptCharacters(name, unkept));
            return true;
        }
        if (!askPupil) {
            std::fprintf(stderr, "zorvik: %s\n",
                         qPrintable(messages::reportFailedNote(name, error)));
            return true;
        }
        switch (ui::prompt().ask(m_home, messages::reportFailed(name, error))) {
        case ui::Answer::Retry:
            continue;
        case ui::Answer::Leave:
            m_reportWords = messages::reportNotWrittenWords();
            return true;
        default:
            return false;
        }
    }
}

} // namespace zorvik::lesson
