#include "taskswindow.h"

#include "content/messages.h"
#include "content/picture.h"
#include "core/files.h"
#include "core/numtext.h"
#include "core/stepclock.h"
#include "decrypt.h"
#include "leveltypedialog.h"
#include "messages.h"
#include "spoken.h"
#include "taskmodel.h"
#include "taskrules.h"
#include "ui/announcer.h"
#include "ui/colour.h"
#include "ui/linebreaks.h"
#include "ui/picturelabel.h"
#include "ui/prompt.h"
#include "ui/textfield.h"
#include "ui/textzoom.h"
#include "ui/twips.h"
#include "ui/wholerows.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <array>
#include <memory>
#include <utility>

namespace zorvik::tasks {

using content::item;
using content::Placed;
using content::setItem;
using content::Switch;

namespace {

const QString kNoDictionary = QStringLiteral("Достъпът до речника е забранен!");
constexpr std::int32_t kFocusColour = ui::rgbValue(125, 110, 105);
// The text fields Text_Un(0..4): the answer, the definition, the statement, the solution and
// the guidance.
constexpr int kFields = 5;

// The task list as the pupil drives it. A choice the pupil declines moves the current row back
// while the click or the key is still being handled, and the view then goes on to highlight the
// row that was clicked. After each click, drag or key the highlight is put back on the current
// row, so that what is highlighted is always the task on screen.
class TaskList final : public QListWidget
{
  public:
    using QListWidget::QListWidget;

  protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QListWidget::mousePressEvent(event);
        keepHighlightOnCurrent();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QListWidget::mouseMoveEvent(event);
        keepHighlightOnCurrent();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QListWidget::mouseReleaseEvent(event);
        keepHighlightOnCurrent();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        QListWidget::keyPressEvent(event);
        keepHighlightOnCurrent();
    }

  private:
    void keepHighlightOnCurrent()
    {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) return;
        const QModelIndexList highlighted = selectionModel()->selectedIndexes();
        if (highlighted.size() == 1 && highlighted.first() == current) return;
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    }
};

} // namespace

class TasksWindow::Private : public QObject
{
  public:
    Private(TasksWindow *window, content::LessonState &state, TaskModel *model);

    // --- building ---
    void buildControls();
    void buildMenus();
    void fillTaskList(const QStringList &labels);

    // --- selection ---
    void termChosen(int row);
    void taskRowChanged(int row);
    void taskChosen(int p);
    // Asks whether to leave the current task; "Не" moves the list back to it.
    void askTaskChange();
    void showTask();
    void showThumbnail(int index);
    // The picture of an entry in the list of the thumbnail's kind (0 terms, 1 statements,
    // 2 solutions), and starting to decode one a pupil is likely to see next.
    content::Picture thumbnailPicture(int kind, int index) const;
    void preparePicture(int kind, int index) const;
    // Moves the task list to a position from the program. When the list already stands there
    // the task steps run all the same, as a user's choice of that entry would run them.
    void selectTask(int position);
    // Moves the task list back without running the steps when it already stands there.
    void restoreTask(int position);

    // --- drawing what the task model did ---
    void draw(const TaskEvents &events);

    // --- focus, menus ---
    void focusStep(int field);
    void saveTask(int mode);
    // Whether "Решение на автора" goes on to write its file (bytes): never without a solution
    // shown, and over the pupil's saved answer only after a Yes.
    bool authorSolutionMayReplace(const QByteArray &solution);
    void focusCommand();
    void moreTasks();
    void thumbnailClicked();
    void returnToLesson();
    // Timer_n on, its real time counted from now.
    void startCountdown()
    {
        m_steps.start();
        m_timer->start();
    }
    void sayTimeLeft();
    // Where the keyboard is, told to a screen reader (a list: its current row).
    void announceFocus();

    int selectedTask() const { return m_taskList->currentRow() + 1; }
    QString answerText() const { return ui::fieldText(m_fields[0]); }
    void setAnswer(const QString &text) { ui::showFieldText(m_fields[0], text); }
    void setField(int i, const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;

    TasksWindow *q;
    content::LessonState &m_state;
    std::unique_ptr<TaskModel> m_ownModel; // a window on its own keeps the task state itself
    TaskModel &m_model;
    QWidget *m_central = nullptr;
    QListWidget *m_termList = nullptr;
    QListWidget *m_taskList = nullptr;
    std::array<QPlainTextEdit *, kFields> m_fields{};
    std::array<QString, kFields> m_texts; // the exact texts of the read-only fields 1..4
    ui::PictureLabel *m_thumbnail = nullptr;
    QLabel *m_clock = nullptr;
    ui::Announcer *m_announcer = nullptr;
    QStringList m_news; // what this tick did, announced at its end
    QTimer *m_timer = nullptr;
    ui::StepClock m_steps; // the real time Timer_n counts down
    LevelTypeDialog *m_levelDialog = nullptr;

    QAction *m_return = nullptr;
    QAction *m_levelType = nullptr;
    QAction *m_focus = nullptr;
    QAction *m_more = nullptr;
    QMenu *m_saveMenu = nullptr;
    std::array<QAction *, 4> m_save{};

    int m_thumbKind = 0;
    int m_termIndex = 0;
    int m_focusedField = 2;
    int m_focusTask = 0; // the task whose answer the focus view was opened with; 0: none
    QString m_saveName;
    content::Picture m_thumbPicture;
    bool m_toldAnswerClosed = false;
};

TasksWindow::Private::Private(TasksWindow *window, content::LessonState &state, TaskModel *model)
    : QObject(window), q(window), m_state(state),
      m_ownModel(model ? nullptr : std::make_unique<TaskModel>(state)),
      m_model(model ? *model : *m_ownModel)
{
}

void TasksWindow::Private::buildControls()
{
    m_central = new QWidget(q);
    m_central->setObjectName(QStringLiteral("Zorvik_n_area"));
    q->setCentralWidget(m_central);

    // The picture comes first: Tab starts at the top left of the window.
    m_thumbnail = new ui::PictureLabel(m_central);
    ui::nameControl(m_thumbnail, QStringLiteral("Picture_Un(0)"), QStringLiteral("Илюстрация"),
                    QStringLiteral("Илюстрация към съдържанието на термините, условието/решението "
                                   "на задача. Щракнете с левия клавиш на мишката за мащаб."));
    m_thumbnail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::placeTwips(m_thumbnail, content::designRect(Placed::Thumbnail));
    m_thumbnail->setFocusPolicy(Qt::StrongFocus);
    // Heard by a keyboard user: the key that does what the click does.
    m_thumbnail->setAccessibleDescription(QStringLiteral(
        "Илюстрация към съдържанието на термините, условието/решението на задача. Enter "
        "показва изображението в пълен размер"));
    m_thumbnail->showCaption(); // under the picture: a click or Enter shows it full size
    m_thumbnail->installEventFilter(this);

    m_termList = new QListWidget(m_central);
    ui::nameControl(m_termList, QStringLiteral("List_Un(0)"), QStringLiteral("Речник"),
                    QStringLiteral(" Списък с използваната терминология "));
    ui::placeTwips(m_termList, content::designRect(Placed::TermList));

    m_taskList = new TaskList(m_central);
    ui::nameControl(m_taskList, QStringLiteral("List_Un(1)"), QStringLiteral("Въпроси и задачи"),
                    QStringLiteral(" Изберете от списъка желан номер въпрос/задача "));
    ui::placeTwips(m_taskList, content::designRect(Placed::TaskList));
    ui::keepWholeRows(m_termList);
    ui::keepWholeRows(m_taskList);

    struct FieldDesign
    {
        const char16_t *accessible;
        const char16_t *tip;
        Placed row;
    };
    const std::array<FieldDesign, 5> design = {{
        {u"Отговор", u" В това поле се въвежда от обучавания отговора на поставения въпрос/задача ",
         Placed::AnswerField},
        {u"Определение", u" Определения, дефиниции за използваната терминология ",
         Placed::DefinitionField},
        {u"Условие", u" Съдържание на въпроси/условия на задачи ", Placed::StatementField},
        {u"Решение", u" Решение на задача/обяснения на въпроса ", Placed::SolutionField},
        {u"Указания", u" Указания за текущия въпрос/задача  ", Placed::GuidanceField},
    }};
    for (int i = 0; i < kFields; ++i) {
        auto *edit = new ui::TextField(m_central);
        edit->setReadOnly(true);
        edit->setTabChangesFocus(i != 0); // only the answer takes tabs as text
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_fields[std::size_t(i)] = edit;
        const FieldDesign &f = design[std::size_t(i)];
        ui::nameControl(edit, QStringLiteral("Text_Un(%1)").arg(i),
                        QString::fromUtf16(f.accessible), QString::fromUtf16(f.tip));
        ui::placeTwips(edit, content::designRect(f.row));
        ui::keepWholeRows(edit);
        edit->installEventFilter(this);
    }

    m_clock = new QLabel(m_central);
    ui::nameValueLabel(m_clock, QStringLiteral("Chasownik_Label(0)"),
                       QStringLiteral("Оставащо време в секунди"),
                       QStringLiteral(" Оставащо време "));
    ui::placeTwips(m_clock, content::designRect(Placed::Clock));
    ui::setTextColour(m_clock, ui::rgbValue(255, 255, 255));

    for (QListWidget *list : {m_termList, m_taskList}) {
        ui::setBackground(list, ui::rgbValue(0, 128, 0));
        ui::setTextColour(list, ui::rgbValue(201, 206, 206));
    }

    // The lesson's texts grow and shrink with the zoom keys; the other controls keep theirs.
    for (QPlainTextEdit *field : m_fields)
        ui::followZoom(field);
    ui::followZoom(m_termList);
    ui::followZoom(m_taskList);
    // The time left grows as well; its box grows with it where the number needs more room.
    ui::followZoomGrowing(m_clock);
    ui::addZoomKeys(q);

    // What the countdown does is spoken as it happens, without moving the keyboard.
    m_announcer = new ui::Announcer(q, QStringLiteral("Zorvik_n_news"));

    m_timer = new QTimer(q);
    m_timer->setObjectName(QStringLiteral("Timer_n"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, q, &TasksWindow::onTaskTimerFired);

    // The answer is kept with the task it is typed for as it is typed, not only when the task
    // changes: a question open on screen, a signal or a lost display never files it elsewhere.
    connect(m_fields[0], &QPlainTextEdit::textChanged, this,
            [this] { m_model.storeAnswer(answerText()); });
    connect(m_termList, &QListWidget::currentRowChanged, this, &Private::termChosen);
    connect(m_taskList, &QListWidget::currentRowChanged, this, &Private::taskRowChanged);

    // Two keys go straight to the fields a pupil needs most, wherever the keyboard is in the
    // window: F2 to the answer (last in the Tab order), F4 to the statement.
    connect(ui::addWindowKey(q, QKeySequence(Qt::Key_F2), QStringLiteral("goToAnswer")),
            &QAction::triggered, this, [this] { m_fields[0]->setFocus(Qt::ShortcutFocusReason); });
    connect(ui::addWindowKey(q, QKeySequence(Qt::Key_F4), QStringLiteral("goToStatement")),
            &QAction::triggered, this, [this] { m_fields[2]->setFocus(Qt::ShortcutFocusReason); });
    // F3 tells the time left, wherever the keyboard is.
    connect(ui::addWindowKey(q, QKeySequence(Qt::Key_F3), QStringLiteral("sayTimeLeft")),
            &QAction::triggered, this, &Private::sayTimeLeft);
    // F10 gives the menu bar the keyboard, as Alt does.
    connect(ui::addWindowKey(q, QKeySequence(Qt::Key_F10), QStringLiteral("menuBarKey")),
            &QAction::triggered, this, [this] { ui::enterMenuBar(q); });
    m_fields[0]->setAccessibleDescription(m_fields[0]->accessibleDescription() +
                                          QStringLiteral(". Клавиш F2"));
    m_fields[2]->setAccessibleDescription(m_fields[2]->accessibleDescription() +
                                          QStringLiteral(". Клавиш F4"));
    m_clock->setAccessibleDescription(m_clock->accessibleDescription() +
                                      QStringLiteral(". Клавиш F3"));

    // Tab follows the reading order of the window, from the picture at the top left.
    QWidget::setTabOrder(m_thumbnail, m_termList);
    QWidget::setTabOrder(m_termList, m_fields[1]);
    QWidget::setTabOrder(m_fields[1], m_taskList);
    QWidget::setTabOrder(m_taskList, m_fields[2]);
    QWidget::setTabOrder(m_fields[2], m_fields[4]);
    QWidget::setTabOrder(m_fields[4], m_fields[3]);
    QWidget::setTabOrder(m_fields[3], m_fields[0]);

    m_levelDialog = new LevelTypeDialog(m_state, q);
    m_levelDialog->hide();
    // The dialog chooses tasks of the window on screen only; it closes when the window hides.
    connect(m_levelDialog, &LevelTypeDialog::taskChosen, this, [this](int position) {
        if (q->isVisible()) selectTask(position);
    });
    q->installEventFilter(this);
}

void TasksWindow::Private::buildMenus()
{
    QMenuBar *bar = q->menuBar();
    auto entry = [this, bar](const QString &name, const QString &caption) {
        auto *action = new QAction(q);
        action->setObjectName(name);
        ui::setCaption(action, caption);
        bar->addAction(action);
        return action;
    };
    m_return = entry(QStringLiteral("mnu_IzhodN"), QStringLiteral("Връщане към урока"));
    m_levelType = entry(QStringLiteral("mnu_Tip_Wid"), QStringLiteral("Ниво/Вид на задачи"));
    m_focus = entry(QStringLiteral("mnu_Pylen_Ekran"), QStringLiteral("Фокус"));
    m_more = entry(QStringLiteral("mnu_All_zadachi"), QStringLiteral("Допълнително"));
    m_more->setEnabled(false);

    m_saveMenu = new QMenu(q);
    m_saveMenu->setObjectName(QStringLiteral("zap_resheshenie"));
    ui::setCaption(m_saveMenu, QStringLiteral("Запис"));
    bar->addMenu(m_saveMenu);
    const std::array<QString, 3> captions = {QStringLiteral("Запис условие+решение"),
                                             QStringLiteral("Запис само решение"),
                                             QStringLiteral("Решение на автора")};
    for (int k = 1; k <= 3; ++k) {
        auto *action = new QAction(m_saveMenu);
        action->setObjectName(QStringLiteral("mnu_ZapReshen(%1)").arg(k));
        ui::setCaption(action, captions[std::size_t(k - 1)]);
        m_saveMenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, k] { saveTask(k); });
        m_save[std::size_t(k)] = action;
    }
    m_save[1]->setVisible(false);

    connect(m_return, &QAction::triggered, this, &Private::returnToLesson);
    connect(m_levelType, &QAction::triggered, this,
            [this] { m_levelDialog->present(m_taskList->count()); });
    connect(m_focus, &QAction::triggered, this, &Private::focusCommand);
    connect(m_more, &QAction::triggered, this, &Private::moreTasks);
}

void TasksWindow::Private::fillTaskList(const QStringList &labels)
{
    m_taskList->clear();
    m_taskList->addItems(labels);
}

void TasksWindow::Private::setField(int i, const QString &text)
{
    m_texts[std::size_t(i)] = text;
    // The boxes show their first line with text at the top; the guidance box shows the
    // guidance itself, under its heading where there is room.
    if (i >= 1 && i <= 4)
        ui::showBoxText(m_fields[std::size_t(i)], text, i == 4);
    else
        ui::showFieldText(m_fields[std::size_t(i)], text);
}

// --- selection ---

void TasksWindow::Private::termChosen(int row)
{
    if (row < 0) return;
    m_state.setTermPosition(row);
    const QString name = m_termList->item(row)->text();
    for (int i = 0; i < m_state.glosAll.size(); ++i) {
        if (m_state.glosAll.at(i) == name) {
            setField(1, item(m_state.glos, i));
            m_termIndex = i;
        }
    }
    m_thumbKind = 0;
    showThumbnail(m_termIndex);
    if (row + 1 < m_termList->count()) {
        const QString next = m_termList->item(row + 1)->text();
        const qsizetype i = m_state.glosAll.indexOf(next);
        if (i >= 0) preparePicture(0, int(i));
    }
}

void TasksWindow::Private::taskRowChanged(int row)
{
    // Emptying the list (before "Допълнително" refills it) leaves no entry chosen.
    if (row < 0) return;
    taskChosen(row);
}

void TasksWindow::Private::taskChosen(int p)
{
    if (p + 1 != m_model.currentTask()) {
        askTaskChange();
        // Declined: moving the selection back re-entered this handler for the current task,
        // which has shown it again; this interrupted run ends here.
        if (m_taskList->currentRow() != p) return;
    }
    draw(m_model.chooseTask(m_taskList->currentRow() + 1));
    showTask();
}

void TasksWindow::Private::askTaskChange()
{
    const bool running = m_timer->isActive();
    m_timer->stop();
    if (Greska_Otgowor2(AskChangeTask, q) == QLatin1String("No"))
        restoreTask(m_model.currentTask() < 1 ? 0 : m_model.currentTask() - 1);
    if (running) startCountdown();
}

void TasksWindow::Private::showTask()
{
    const int n = selectedTask();
    if (m_model.asksDifficulty(n)) {
        const bool running = m_timer->isActive();
        m_timer->stop();
        const bool takesIt = Greska_Otgowor2(AskHardTask, q) == QLatin1String("Yes");
        if (running) startCountdown();
        if (!takesIt) {
            restoreTask(m_model.currentTask() - 1);
            return;
        }
    }
    const TaskEvents events = m_model.showTask(n, answerText());
    draw(events);
    m_toldAnswerClosed = false;
    // The task that starts, or goes on, is said with its time; a task whose time ran out
    // (its stored limit is 0) says so.
    const bool runOut = m_state.taskLimit(n) <= 0;
    m_announcer->sayFirst(events.contains(TaskEvent::CountdownStarted) || runOut
                              ? taskStartWords(n, m_model.remainingTenths(), runOut)
                              : taskContinuesWords(n, m_model.remainingTenths()));
}

content::Picture TasksWindow::Private::thumbnailPicture(int kind, int index) const
{
    const double v = ui::leadingNumber(m_state.pictureNumber(content::PictureList(kind), index));
    if (std::floor(v) < 1) return m_state.grafikaW[1];
    return m_state.numberedPicture(ui::roundHalfEven(v));
}

// A picture takes tens of milliseconds to decode; decoded ahead on a worker thread, its first
// showing does not hold up the window or the countdown.
void TasksWindow::Private::preparePicture(int kind, int index) const
{
    m_thumbnail->prepare(thumbnailPicture(kind, index));
}

void TasksWindow::Private::showThumbnail(int index)
{
    m_thumbPicture = thumbnailPicture(m_thumbKind, index);
    m_thumbnail->setPicture(m_thumbPicture);
    // What the picture shows is part of its name, heard when the picture gets the keyboard.
    const QString shows = content::describedPicture(m_thumbPicture, QString());
    m_thumbnail->setAccessibleName(shows.isEmpty() ? QStringLiteral("Илюстрация")
                                                   : QStringLiteral("Илюстрация: ") + shows);
}

void TasksWindow::Private::selectTask(int position)
{
    if (position < 0 || position >= m_taskList->count()) return;
    if (m_taskList->currentRow() == position)
        taskChosen(position);
    else
        m_taskList->setCurrentRow(position);
}

void TasksWindow::Private::restoreTask(int position)
{
    if (position >= 0 && position < m_taskList->count() && m_taskList->currentRow() != position)
        m_taskList->setCurrentRow(position);
}

// --- drawing ---

void TasksWindow::Private::draw(const TaskEvents &events)
{
    const int n = m_model.shownTask();
    for (const TaskEvent event : events) {
        switch (event) {
        case TaskEvent::AnswerUnlocked:
            m_fields[0]->setReadOnly(false);
            break;
        case TaskEvent::TaskShown:
            setField(3, QString());
            setField(4, QString());
            m_thumbKind = 1;
            showThumbnail(n);
            setField(2, m_model.statement());
            setAnswer(m_state.typedAnswer(n));
            // What comes next: this task's solution picture, the next task's own.
            preparePicture(2, n);
            preparePicture(1, n + 1);
            break;
        case TaskEvent::CountdownStarted:
            break;
        case TaskEvent::ClockChanged:
            ui::showValue(m_clock, m_model.clockText());
            break;
        case TaskEvent::OneMinuteLeft:
            m_news << QStringLiteral("Остава една минута.");
            break;
        case TaskEvent::TenSecondsLeft:
            m_news << QStringLiteral("Остават десет секунди.");
            break;
        case TaskEvent::GuidanceShown:
            setField(4, m_model.guidance());
            m_news
                << QStringLiteral("Появиха се указания: %1")
                       .arg(ui::displayText(m_texts[4]).section(QLatin1Char('\n'), 1).simplified());
            break;
        case TaskEvent::TimeUp:
            m_fields[0]->setReadOnly(true);
            m_news << QStringLiteral("Времето изтече. Полето за отговор е само за четене.");
            break;
        case TaskEvent::SolutionShown:
            setField(3, m_model.solution());
            if (!m_texts[3].isEmpty())
                m_news << QStringLiteral("Решението на автора е в полето Решение.");
            m_thumbKind = 2;
            showThumbnail(n);
            break;
        case TaskEvent::NoAccessShown:
            setField(3, m_model.solution());
            m_news << m_texts[3];
            break;
        }
    }
}

// --- focus and menus ---

void TasksWindow::Private::focusStep(int field)
{
    const auto normal = m_state.look().fieldBackground;
    for (int j = 0; j < kFields; ++j)
        ui::setBackground(m_fields[std::size_t(j)], j == field ? kFocusColour : normal);
    m_focusedField = field;
}

void TasksWindow::Private::saveTask(int mode)
{
    m_saveName = makeSaveName(m_state.lessonName(), selectedTask());
    if (!m_taskList->isEnabled()) m_taskList->setEnabled(true);
    ui::UnkeptCharacters unkept;
    const QByteArray bytes = taskFileBytes(mode, m_texts[2], answerText(), m_texts[3], &unkept);
    if (mode == 3 && !authorSolutionMayReplace(bytes)) return;
    QString reason;
    if (!ui::writeWholeFile(m_saveName, bytes, &reason)) {
        ui::prompt().ask(q, messages::saveFailed(m_saveName, reason));
        return;
    }
    m_announcer->say(savedWords(m_saveName));
    if (!unkept.nothingToTell())
        ui::prompt().ask(q, messages::unkeptCharacters(m_saveName, unkept));
}

void TasksWindow::Private::sayTimeLeft()
{
    if (selectedTask() < 1) return;
    m_announcer->say(remainingWords(m_model.answerLocked() ? 0 : m_model.remainingTenths()));
}

bool TasksWindow::Private::authorSolutionMayReplace(const QByteArray &solution)
{
    // With no solution shown there is nothing to save, and the file may hold the pupil's answer.
    if (m_texts[3].isEmpty()) {
        ui::prompt().ask(q, messages::solutionNotShown());
        return false;
    }
    // A file of this task that holds anything else is the pupil's own saved work: replaced only
    // when the pupil says so.
    // Only a regular file is read: a pipe of that name would wait for a writer without end
    // (the save then refuses it and says so).
    QFile existing(m_saveName);
    if (!QFileInfo(m_saveName).isFile() || !existing.open(QIODevice::ReadOnly)) return true;
    const QByteArray held = existing.read(solution.size() + 1);
    if (held.isEmpty() || held == solution) return true;
    return ui::prompt().ask(q, messages::replaceSavedAnswer(m_saveName)) == ui::Answer::Yes;
}

void TasksWindow::Private::focusCommand()
{
    const int f = m_focusedField;
    const QString text = f == 0 ? answerText() : m_texts[std::size_t(f)];
    // The answer is editable there only while it takes text here; what is typed comes back.
    const bool editable = f == 0 && !m_fields[0]->isReadOnly();
    m_focusTask = editable ? selectedTask() : 0;
    emit q->focusRequested(text, !editable);
}

void TasksWindow::Private::moreTasks()
{
    const int p = m_taskList->currentRow();
    fillTaskList(m_state.uslowieL[0].mid(1));
    selectTask(p);
    m_more->setEnabled(false);
    ui::setCaption(m_more, QStringLiteral("+0 задачи"));
}

void TasksWindow::Private::thumbnailClicked()
{
    if (content::samePicture(m_thumbPicture, m_state.grafikaW[1])) return;
    const int index = m_thumbKind == 0 ? m_termIndex : selectedTask();
    const QString number = m_state.pictureNumber(content::PictureList(m_thumbKind), index);
    const content::Picture picture =
        m_state.numberedPicture(ui::roundHalfEven(ui::leadingNumber(number)));
    if (!picture) return;
    const QSizeF size = picture->sizeTwips();
    // The room the thumbnail draws its picture in, above its caption.
    const QRect room = m_thumbnail->contentsRect();
    const float thumbWidth = ui::toTwips(room.width(), ui::logicalDpiX(m_thumbnail));
    const float thumbHeight = ui::toTwips(room.height(), ui::logicalDpiY(m_thumbnail));
    if (thumbWidth > size.width() && thumbHeight > size.height()) return;
    emit q->pictureRequested(picture, QSizeF(size.width() + 100, size.height() + 150));
}

void TasksWindow::Private::returnToLesson()
{
    m_model.storeAnswer(answerText());
    m_timer->stop();
    emit q->returnToLessonRequested();
    q->hide();
}

void TasksWindow::Private::announceFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != q) return;
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(focus);
    if (!told) return;
    if (qobject_cast<QAbstractItemView *>(focus) && told->focusChild()) told = told->focusChild();
    QAccessibleEvent event(told, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

bool TasksWindow::Private::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == q) {
        // Hidden by the program (back to the lesson), not minimised by the desktop.
        if (event->type() == QEvent::Hide && !event->spontaneous()) m_levelDialog->hide();
        // A screen reader names the window as it becomes active, and then where the keyboard
        // is: the focus given before the window was shown is told again after that.
        if (event->type() == QEvent::WindowActivate)
            QMetaObject::invokeMethod(this, &Private::announceFocus, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < kFields; ++i) {
            if (watched == m_fields[std::size_t(i)]) focusStep(i);
        }
    } else if (watched == m_thumbnail && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        thumbnailClicked();
    } else if (event->type() == QEvent::KeyPress && watched == m_fields[0] &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab &&
               (static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier)) {
        // Tab types a tab into the answer; Ctrl+Tab leaves it, as in every editor.
        q->focusNextChild();
        return true;
    } else if (event->type() == QEvent::KeyPress && watched == m_fields[0] &&
               m_model.answerLocked()) {
        // Typing after the time ran out: said once, until another task is shown.
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!typed.isEmpty() && typed.at(0).isPrint() && !std::exchange(m_toldAnswerClosed, true))
            m_announcer->say(answerClosedWords());
    } else if (watched == m_thumbnail && event->type() == QEvent::KeyPress) {
        // From the keyboard: Enter or Space on the focused picture opens it full size.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            thumbnailClicked();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- the window ---

TasksWindow::TasksWindow(content::LessonState &state, QWidget *parent)
    : TasksWindow(state, nullptr, parent)
{
}

TasksWindow::TasksWindow(content::LessonState &state, TaskModel &model, QWidget *parent)
    : TasksWindow(state, &model, parent)
{
}

TasksWindow::TasksWindow(content::LessonState &state, TaskModel *model, QWidget *parent)
    : QMainWindow(parent), d(new Private(this, state, model))
{
    setObjectName(QStringLiteral("Zorvik_n"));
    // The lesson may name its tasks window; a lesson made in code keeps the usual caption.
    setWindowTitle(state.tasksWindowCaption.isEmpty() ? QStringLiteral("Велдар - задачи + речник")
                                                      : state.tasksWindowCaption);
    ui::setFace(this, ui::kLessonFace, 12);
    d->buildControls();
    d->buildMenus();
    // The window itself carries the form colour, so that a new look applied to the window shows.
    ui::setBackground(this, ui::rgbValue(128, 0, 0));
    ui::keepDesktopLook(menuBar());
    ui::releaseMenuBarOnLeave(menuBar());
    // Hidden while the lesson window shows: it keeps no backing store meanwhile.
    ui::freeWhenHidden(this);
    ui::resizeTwips(this, 11910,
                    8220 + ui::toTwips(menuBar()->sizeHint().height(), ui::logicalDpiY(this)));

    // Until the configuration names the offered tasks, the built-in shown count is offered.
    const int shownCount = std::min(state.offeredCount(), state.catalogueSize());
    d->fillTaskList(state.uslowieL[0].mid(1, std::max(shownCount, 0)));

    // Creation: task 1 is current, the answer field writable, the statement field focused.
    d->m_fields[0]->setReadOnly(d->m_model.answerLocked());
    d->focusStep(2);
}

TasksWindow::~TasksWindow() = default;

QList<ui::FaceSample> TasksWindow::faceSamples()
{
    // Task numbers, terms and task texts.
    return {{ui::lessonFace(), ui::kDigitsSample},
            {ui::lessonFace(), ui::kLatinSample},
            {ui::lessonFace(), ui::kCyrillicSample}};
}

void TasksWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (isVisible()) d->returnToLesson();
}

void TasksWindow::applyConfiguredOffer(const QStringList &labels, const QString &moreCaption)
{
    d->fillTaskList(labels);
    ui::setCaption(d->m_more, moreCaption);
}

void TasksWindow::applyDriveRule(bool savingAllowed)
{
    d->m_saveMenu->setEnabled(savingAllowed);
    d->m_saveMenu->menuAction()->setEnabled(savingAllowed);
}

void TasksWindow::applyStartupSwitches()
{
    const content::LessonState &s = d->m_state;
    d->m_taskList->setEnabled(s.switchOn(Switch::TaskList));
    d->m_clock->setVisible(s.switchOn(Switch::TaskClock));

    d->m_termList->clear();
    for (int i = 1; i < s.glosAll.size(); ++i)
        insertSorted(d->m_termList, s.glosAll.at(i));

    if (s.switchOn(Switch::Dictionary)) {
        d->m_termList->setEnabled(true);
        const auto position = s.termPosition();
        if (position >= 0 && position < d->m_termList->count())
            d->m_termList->setCurrentRow(int(position));
    } else {
        d->m_termList->setEnabled(false);
        d->setField(1, kNoDictionary);
    }
    d->m_levelDialog->levelView()->setEnabled(s.switchOn(Switch::LevelView));
    d->m_levelDialog->typeView()->setEnabled(s.switchOn(Switch::TypeView));
    d->m_save[2]->setEnabled(s.switchOn(Switch::SaveAnswerOnly));
    d->m_save[1]->setVisible(s.switchOn(Switch::SaveStatementAndAnswer));
    d->m_focus->setEnabled(s.switchOn(Switch::FocusMenu));
}

void TasksWindow::enableMoreMenu()
{
    d->m_more->setEnabled(true);
}

void TasksWindow::openFromLesson()
{
    d->startCountdown();
    if (d->m_taskList->currentRow() < 0 && d->m_taskList->count() > 0) {
        d->selectTask(0);
    } else if (const int n = d->selectedTask(); n >= 1) {
        // Back to a task already started: the task and its time are told before anything else.
        d->m_announcer->sayFirst(
            taskContinuesWords(n, d->m_model.answerLocked() ? 0 : d->m_model.remainingTenths()));
    }
    // With no task offered (none kept), nothing would keep an answer: the field takes no text
    // until a task is chosen.
    if (d->m_taskList->currentRow() < 0) d->m_fields[0]->setReadOnly(true);
    // The keyboard is in the task list, on the task shown.
    d->m_taskList->setFocus(Qt::OtherFocusReason);
    show();
}

QTimer *TasksWindow::taskTimer() const
{
    return d->m_timer;
}

content::PlacedWidgets TasksWindow::placedControls() const
{
    return {{Placed::AnswerField, d->m_fields[0]},    {Placed::DefinitionField, d->m_fields[1]},
            {Placed::StatementField, d->m_fields[2]}, {Placed::SolutionField, d->m_fields[3]},
            {Placed::GuidanceField, d->m_fields[4]},  {Placed::Clock, d->m_clock},
            {Placed::Thumbnail, d->m_thumbnail},      {Placed::TermList, d->m_termList},
            {Placed::TaskList, d->m_taskList}};
}

TasksWindow::LookedControls TasksWindow::lookedControls() const
{
    LookedControls controls;
    controls.thumbnail = d->m_thumbnail;
    for (QPlainTextEdit *field : d->m_fields)
        controls.fields << field;
    controls.lists = {d->m_termList, d->m_taskList};
    controls.clock = d->m_clock;
    return controls;
}

void TasksWindow::keepAnswer()
{
    // The task the answer was typed for, which is not the selected one while the question
    // about changing the task is open.
    d->m_model.storeAnswer(d->answerText());
}

void TasksWindow::takeFocusText(const QString &text)
{
    const int n = std::exchange(d->m_focusTask, 0);
    if (n < 1) return;
    if (n == d->selectedTask()) {
        if (!d->m_fields[0]->isReadOnly()) d->setAnswer(text);
    } else if (ui::leadingNumber(item(d->m_state.wremena[1], n)) > 0) {
        // Another task was chosen meanwhile: the text becomes that task's answer, which it
        // shows when chosen again.
        setItem(d->m_state.listUn3, n, text);
    }
}

void TasksWindow::onTaskTimerFired()
{
    // One tick for every 100 ms passed: a late firing catches up. A tick that stops the
    // timer ends the catching up.
    for (int due = d->m_steps.take(); due > 0 && d->m_timer->isActive(); --due)
        onTaskTimer();
}

void TasksWindow::onTaskTimer()
{
    d->draw(d->m_model.tick());
    if (!d->m_news.isEmpty()) {
        d->m_announcer->say(d->m_news.join(QLatin1Char(' ')));
        d->m_news.clear();
    }
}

} // namespace zorvik::tasks
