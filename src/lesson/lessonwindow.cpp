#include "lessonwindow.h"

#include "appearance/appearancewindow.h"
#include "appearance/focusview.h"
#include "config/messages.h"
#include "content/messages.h"
#include "exitreport.h"
#include "picturebox.h"
#include "pictureviewer.h"
#include "plan.h"
#include "tasks/taskswindow.h"
#include "ui/announcer.h"
#include "ui/colour.h"
#include "ui/drive.h"
#include "ui/linebreaks.h"
#include "ui/numtext.h"
#include "ui/progresslabel.h"
#include "ui/prompt.h"
#include "ui/screenfit.h"
#include "ui/textfield.h"
#include "ui/textzoom.h"
#include "ui/twips.h"
#include "ui/wholerows.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace zorvik::lesson {

using content::Switch;

namespace {

const QString kContentAtStart =
    QStringLiteral("Съдържание на избраната точка/подточка от урока\r\n");
const QString kNoPlanAccess = QStringLiteral("Достъпът до учебния материал е забранен!");
// How long a screen reader is given to take the words about the report before the lesson ends.
constexpr int kReportWordsMs = 1500;
const QString kPlanTapeTip = QStringLiteral(
    " Лявата (зелената) част представя какъв материал от плана е преминат, а дясната "
    "(червената) оставащият ");

} // namespace

LessonWindow::LessonWindow(content::LessonState &state, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_reading(state)
{
    setObjectName(QStringLiteral("Zorvik"));
    // No accessible name of its own: a screen reader names the window by its caption.
    setWindowTitle(messages::builtInCaption());
    buildControls();
    buildMenus();
    // The menu bar keeps the desktop's own look; the window's colours are for the lesson.
    ui::keepDesktopLook(menuBar());
    ui::releaseMenuBarOnLeave(menuBar());
    // Hidden while the tasks window shows: it keeps no backing store meanwhile, nor do the
    // tasks window and the focus view while they are hidden.
    ui::freeWhenHidden(this);
    // The design size, or less in proportion where the screen has less room; the texts shrink
    // with the window, so that every caption keeps fitting its control.
    m_design = QSize(m_inner->width(), m_inner->height() + menuBar()->sizeHint().height());
    ui::fitOnScreen(this, m_design);
    ui::fitTexts(this, m_design);
    startUp();
    // From the first second the keyboard is in the plan (the content box when the plan is
    // closed), so that a screen reader says where the pupil is and Down chooses point 1.
    if (m_plan->isEnabled())
        m_plan->setFocus(Qt::OtherFocusReason);
    else
        m_content->setFocus(Qt::OtherFocusReason);
}

LessonWindow::~LessonWindow()
{
    delete m_tasks;
    delete m_focus;
    delete m_viewer;
}

void LessonWindow::buildControls()
{
    m_inner = new QWidget(this);
    m_inner->setObjectName(QStringLiteral("Zorvik_inner"));
    setCentralWidget(m_inner);
    ui::setBackground(this, ui::rgbValue(128, 0, 0));
    ui::setFace(this, ui::kLessonFace, 12);

    const std::int32_t green = ui::rgbValue(0, 128, 0);

    m_topic = new ui::TextField(m_inner);
    ui::nameControl(m_topic, QStringLiteral("Text_U(0)"), QStringLiteral("Тема на урока"),
                    QStringLiteral(" Тема на урока"));
    m_content = new ui::TextField(m_inner);
    ui::nameControl(m_content, QStringLiteral("Text_U(1)"), QStringLiteral("Съдържание"),
                    QStringLiteral(" Имате ограничено време да запишете темата и плана на урока! "
                                   "Използвайте бутон \"Фокус\""));
    for (QPlainTextEdit *box : {m_topic, m_content}) {
        box->setReadOnly(true);
        box->setTabChangesFocus(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ui::setFace(box, ui::kLessonFace, 12);
        ui::setBackground(box, green);
        ui::setTextColour(box, ui::kWindowTextColour);
    }
    setContent(kContentAtStart);

    m_plan = new QListWidget(m_inner);
    ui::nameControl(m_plan, QStringLiteral("List_Ur(0)"), QStringLiteral("План на урока"),
                    QStringLiteral("План на урока - точка/подточка "));
    ui::setFace(m_plan, ui::kLessonFace, 12);
    ui::setBackground(m_plan, green);
    ui::setTextColour(m_plan, ui::rgbValue(201, 206, 206));
    // A row is chosen when it becomes selected: by a click, the arrow keys or code. The keyboard
    // focus arriving in the list only marks a current row and chooses nothing.
    connect(m_plan, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem *current = m_plan->currentItem();
        if (!current || !current->isSelected()) return;
        m_rowChangedByPress = true;
        planClicked(m_plan->currentRow());
    });
    connect(m_plan, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // A click on the row that is already chosen chooses it again.
        if (!m_rowChangedByPress) planClicked(m_plan->row(item));
        m_rowChangedByPress = false;
    });
    m_plan->viewport()->installEventFilter(this);
    m_plan->installEventFilter(this);

    const char *labelNames[4] = {"Label_U(0)", "Label_U(1)", "Label_U(2)", "Label_U(3)"};
    m_planProgress = new ui::ProgressLabel(m_inner);
    m_readingProgress = new ui::ProgressLabel(m_inner);
    m_labels = {new QLabel(m_inner), m_planProgress, m_readingProgress, new QLabel(m_inner)};
    ui::nameControl(m_labels[0], QString::fromLatin1(labelNames[0]), QStringLiteral("План"),
                    QStringLiteral(" Планът на урока, трябва да бъде записан. "));
    ui::nameControl(m_labels[3], QString::fromLatin1(labelNames[3]), QStringLiteral("Тема"),
                    QStringLiteral(" Ако нямате къде или с какво да пишете, моля заповядайте на "
                                   "дъската. Там има и място, и тебешир."));
    m_labels[0]->setText(QStringLiteral("План"));
    m_labels[3]->setText(QStringLiteral("Тема"));
    for (int i : {0, 3}) {
        ui::setBackground(m_labels[i], ui::rgbValue(192, 0, 0));
        m_labels[i]->setAlignment(Qt::AlignCenter);
    }
    // The labels over the tapes are their progress bars for a screen reader: the name says
    // which tape, the value what it shows.
    ui::nameControl(m_labels[1], QString::fromLatin1(labelNames[1]),
                    QStringLiteral("Покритие на плана"));
    m_labels[1]->setAccessibleDescription(QStringLiteral("Колко от точките на плана са преминати"));
    ui::nameControl(m_labels[2], QString::fromLatin1(labelNames[2]),
                    QStringLiteral("Време за четене"),
                    QStringLiteral("Показва оставащото време, за което трябва да се напише "
                                   "заглавието и плана на урока"));

    m_picture = new PictureBox(m_inner);
    ui::nameControl(m_picture, QStringLiteral("Picture_Ur(0)"), QStringLiteral("Илюстрация"),
                    QStringLiteral(" Щракнете с десен бутон, за да видите изображението в пълен "
                                   "размер "));
    // Heard by a keyboard user: the key that does what the right click does.
    m_picture->setAccessibleDescription(
        QStringLiteral("Enter показва изображението в пълен размер"));
    ui::setBackground(m_picture, ui::rgbValue(128, 0, 0));
    m_picture->showCaption();
    connect(m_picture, &PictureBox::clicked, this, &LessonWindow::pictureClicked);

    const std::int32_t shapeColours[4] = {ui::rgbValue(192, 192, 0), ui::rgbValue(224, 224, 224),
                                          ui::rgbValue(192, 0, 0), ui::rgbValue(0, 192, 0)};
    for (int i = 0; i < 4; ++i) {
        m_shapes[i] = new QWidget(m_inner);
        m_shapes[i]->setObjectName(QStringLiteral("Shape_Lenta(%1)").arg(i));
        ui::setBackground(m_shapes[i], shapeColours[i]);
    }
    // The transparent labels lie over the tapes and carry their tooltips.
    for (int i : {1, 2}) {
        ui::setTransparent(m_labels[i]);
        m_labels[i]->raise();
    }

    // The lesson's texts grow and shrink with the zoom keys.
    for (QWidget *text : {static_cast<QWidget *>(m_topic), static_cast<QWidget *>(m_content),
                          static_cast<QWidget *>(m_plan)})
        ui::followZoom(text);
    // „Тема“ and „План“ grow too, their boxes with them where the text needs more room.
    for (int i : {0, 3})
        ui::followZoomGrowing(m_labels[i]);
    ui::addZoomKeys(this);

    // Tab follows the reading order: topic, plan, content, picture.
    QWidget::setTabOrder(m_topic, m_plan);
    QWidget::setTabOrder(m_plan, m_content);
    QWidget::setTabOrder(m_content, m_picture);

    // The end of a point's reading time and what it opens are spoken as they happen.
    m_announcer = new ui::Announcer(this, QStringLiteral("Zorvik_news"));

    m_inner->installEventFilter(this);
    installEventFilter(this);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    connect(m_timer1, &QTimer::timeout, this, &LessonWindow::onTimer1Fired);

    // The design size of the inner area; the layout captured at start-up is taken against it.
    const QRect inner = ui::pixelRect(QRectF(0, 0, kDesignWidth, kDesignHeight), this);
    m_inner->resize(inner.size());
}

void LessonWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto command = [&](const char *name, const QString &caption) {
        QAction *a = bar->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        ui::setCaption(a, caption);
        return a;
    };
    m_exit = command("Izhod", QStringLiteral("Изход"));
    m_fokus = command("mnu_Fokus", QStringLiteral("Фокус"));
    m_colour = command("mnu_Cwqt", QStringLiteral("Цвят/шрифт"));
    m_toTasks = command("mnu_Wyprosi", QStringLiteral("Задачи/Речник"));
    connect(m_exit, &QAction::triggered, this, &LessonWindow::exitLesson);
    connect(m_fokus, &QAction::triggered, this, &LessonWindow::focusCommand);
    connect(m_colour, &QAction::triggered, this, &LessonWindow::appearanceCommand);
    connect(m_toTasks, &QAction::triggered, this, &LessonWindow::openTasks);

    // A sub-menu of indexed entries "name(i)", i from 1, each running handler(i).
    auto indexedMenu = [&](const char *menuName, const QString &caption, const char *entryName,
                           const QStringList &captions, auto *entries, auto handler) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(menuName));
        ui::setCaption(menu, caption);
        for (int i = 1; i <= int(captions.size()); ++i) {
            QAction *entry = menu->addAction(QString());
            entry->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(entryName)).arg(i));
            ui::setCaption(entry, captions[i - 1]);
            connect(entry, &QAction::triggered, this, [this, handler, i] { (this->*handler)(i); });
            (*entries)[std::size_t(i)] = entry;
        }
        bar->addMenu(menu);
        return menu;
    };
    // The lesson names its teacher's and authors' entries; a lesson made in code keeps the
    // usual ones.
    auto labels = [](const QStringList &fromLesson, QStringList usual) {
        for (int i = 0; i < int(usual.size()); ++i)
            if (!content::item(fromLesson, i + 1).isEmpty()) usual[i] = fromLesson.at(i + 1);
        return usual;
    };
    m_infoMenu =
        indexedMenu("mnu_Sydyrv_plan", QStringLiteral("Информация за урока"), "Sydyrv_pla",
                    labels(m_state.teacherMenus,
                           {QStringLiteral("Допълнителен материал"),
                            QStringLiteral("Използвана литература & Internet site"),
                            QStringLiteral("Държавни образователни изисквания"),
                            QStringLiteral("Продължителност на урока"),
                            QStringLiteral("Цел на урока"), QStringLiteral("Междупредметни връзки"),
                            QStringLiteral("Вътрешно предметни връзки"),
                            QStringLiteral("Необходими пособия"), QStringLiteral("Ход на урока")}),
                    &m_info, &LessonWindow::showInformation);
    m_authorsMenu = indexedMenu(
        "awtor0", QStringLiteral("Автори"), "awtori",
        labels(m_state.authorMenus, {QStringLiteral("Спонсор"), QStringLiteral("Автор на урока"),
                                     QStringLiteral("За програмата")}),
        &m_authors, &LessonWindow::showAuthors);

    // Full screen and back, for a projector.
    connect(ui::addWindowKey(this, QKeySequence(Qt::Key_F11), QStringLiteral("fullScreen")),
            &QAction::triggered, this, &LessonWindow::toggleFullScreen);

    // F10 gives the menu bar the keyboard on its first command, as Alt does.
    connect(ui::addWindowKey(this, QKeySequence(Qt::Key_F10), QStringLiteral("menuBarKey")),
            &QAction::triggered, this, &LessonWindow::openMenuBarByKey);
}

void LessonWindow::openMenuBarByKey()
{
    ui::enterMenuBar(this);
}

// ---------------------------------------------------------------- start-up

void LessonWindow::startUp()
{
    // 1. The plan is counted with the reading state (6), which nothing before it uses.

    // 2. Capture the layout against the design size. The tasks window and the focus view are
    //    built on first use (tasksWindow(), focusView()) or at idle after the first paint,
    //    which takes the steps below for them.
    m_ratio.capture(kDesignWidth, kDesignHeight);
    m_tapeRow = kRowReadingTape;
    // "Запис" applies the look here; the tasks window and the focus view take the saved look
    // when it is applied, or when they are built later.
    m_appearance = new appearance::AppearanceLauncher(
        m_state, this, [this] { return lookTargets(true, false, false); }, this);
    connect(m_appearance, &appearance::AppearanceLauncher::applied, this, [this] {
        m_savedLook = m_state.appearanceList;
        applySavedLook(true, true);
    });

    // 3. The configuration file.
    m_config = config::readConfiguration(m_state, nullptr);

    // 4. Drive rule.
    m_savingAllowed = ui::writableDrive(ui::driveTypeOf(QDir::currentPath()));

    // 5. Switches.
    applyLessonSwitches();

    // 6. The plan's reading state.
    m_reading.start();

    // 7. "Задачи/Речник" waits for the plan unless switch 16 opens it.
    if (!m_reading.tasksAvailable()) m_toTasks->setEnabled(false);

    // 8. Caption.
    buildCaption();

    // 9. Tapes.
    tapeStart();

    // 10, 11. Picture state, plan and topic.
    m_pictureKind = 0;
    fillPlan();

    // 12. "Допълнително" of the tasks window: with the tasks window's other steps.

    // 13. No task countdown yet.
    m_state.setCountdownTask(0);
    m_lookAtStart = m_state.appearanceList;

    updateTapeValues();
    startReadingTimer();
}

void LessonWindow::applyLessonSwitches()
{
    m_colour->setEnabled(m_state.switchOn(Switch::AppearanceMenu));
    m_info[1]->setEnabled(m_state.switchOn(Switch::ExtraMaterial));
    if (!m_state.switchOn(Switch::Plan)) {
        m_plan->setEnabled(false);
        setContent(kNoPlanAccess);
    }
    if (!m_state.switchOn(Switch::ReadingTape)) {
        m_shapes[0]->setVisible(false);
        m_shapes[1]->setVisible(false);
    }
    // Switches 19..23 each close two entries of the information menu.
    const struct
    {
        Switch which;
        int first;
        int second;
    } closing[] = {{Switch::PlanTape, 3, 5},
                   {Switch::InfoEntries4And6, 4, 6},
                   {Switch::InfoEntries5And7, 5, 7},
                   {Switch::InfoEntries6And8, 6, 8},
                   {Switch::InfoEntries7And9, 7, 9}};
    for (const auto &c : closing) {
        if (!m_state.switchOn(c.which)) {
            m_info[std::size_t(c.first)]->setEnabled(false);
            m_info[std::size_t(c.second)]->setEnabled(false);
        }
    }
    for (int i = 1; i <= 9; ++i) {
        if (content::item(m_state.dopylnM, i).isEmpty()) m_info[i]->setEnabled(false);
    }
    m_fokus->setEnabled(m_state.switchOn(Switch::FocusMenu));
}

void LessonWindow::buildCaption()
{
    setWindowTitle(messages::lessonCaption(m_state));
}

// ---------------------------------------------------------------- plan

void LessonWindow::fillPlan()
{
    const QSignalBlocker block(m_plan);
    m_plan->clear();
    m_plan->addItems(planRows(m_state.planZorvik));
    m_topic->setPlainText(ui::displayText(m_state.topic()));

    showPlanPicture(0);
}

void LessonWindow::showPlanPicture(int entry)
{
    const qint64 p = ui::leadingTruncated(m_state.pictureNumber(content::PlanPictures, entry));
    m_pictureIndex = p;
    const content::Picture picture = m_state.planPicture(entry);
    if (picture) {
        showPicture(picture);
        m_pictureKind = 1;
    } else {
        showPicture(m_state.grafikaW[1]); // the kind stays as it was
        if (p > 0) m_pictureIndex = 0;    // a number with no stored picture: nothing to enlarge
    }
}

void LessonWindow::planClicked(int index)
{
    if (index < 0) return;
    drawReading(m_reading.choose(index + 1));
}

// ---------------------------------------------------------------- countdown and tapes

void LessonWindow::startReadingTimer()
{
    m_steps.start();
    m_timer1->start();
}

void LessonWindow::onTimer1Fired()
{
    // One step for every 100 ms passed: a late firing catches up. A step that stops the
    // timer ends the catching up.
    for (int due = m_steps.take(); due > 0 && m_timer1->isActive(); --due)
        onTimer1();
}

void LessonWindow::onTimer1()
{
    drawReading(m_reading.tick());
}

void LessonWindow::countdownStep()
{
    drawReading(m_reading.countdownStep());
}

void LessonWindow::drawReading(const ReadingEvents &events)
{
    for (const ReadingEvent event : events) {
        switch (event) {
        case ReadingEvent::RowChosen: {
            const int k =
                matchPlanEntry(m_state.planZorvik, m_plan->item(m_reading.chosenRow() - 1)->text());
            if (k >= 0) {
                // An entry past the store's texts has no text of its own: the box is emptied.
                setContent(content::item(m_state.podtochki, k));
                showPlanPicture(k);
                preparePictureAfter(m_reading.chosenRow() - 1);
            }
            break;
        }
        case ReadingEvent::ReadingRestarted:
            restartReadingTape(m_tape, m_ratio, kRowReadingTape, ui::innerHeightTwips(m_inner),
                               m_reading.tapeSteps());
            break;
        case ReadingEvent::PlanListChanged:
            m_plan->setEnabled(m_reading.planListEnabled());
            break;
        case ReadingEvent::ReadingTapeChanged:
            m_shapes[0]->setVisible(m_reading.readingTapeShown());
            m_shapes[1]->setVisible(m_reading.readingTapeShown());
            break;
        case ReadingEvent::TasksChanged:
            m_toTasks->setEnabled(m_reading.tasksAvailable());
            break;
        case ReadingEvent::SecondRead:
            stepReadingTape(m_tape);
            showReadingTape();
            break;
        case ReadingEvent::RowCovered:
            advancePlanTape();
            break;
        case ReadingEvent::PlanCovered:
            break;
        }
    }
    announceReading(events);
    if (!events.isEmpty()) updateTapeValues();
}

void LessonWindow::announceReading(const ReadingEvents &events)
{
    // Told as it happens, each once: the end of a point's reading time, the plan covered, and
    // "Задачи/Речник" the first time a covered point opens it.
    if (!events.contains(ReadingEvent::RowCovered)) return;
    // The plan tape's new value is heard with its name.
    const int count = m_reading.planCount();
    QStringList news{QStringLiteral("Времето за четене на точката изтече."),
                     QStringLiteral("Покритие на плана: %1 от %2 точки.")
                         .arg(count - m_reading.rowsLeft())
                         .arg(count)};
    if (events.contains(ReadingEvent::PlanCovered)) news << QStringLiteral("Планът е преминат.");
    if (m_reading.tasksAvailable() && !std::exchange(m_toldTasksOpen, true))
        news << QStringLiteral("Задачи/Речник е достъпно.");
    m_announcer->say(news.join(QLatin1Char(' ')));
}

void LessonWindow::updateTapeValues()
{
    const int count = m_reading.planCount();
    const int covered = count - m_reading.rowsLeft();
    m_planProgress->setProgress(covered, count,
                                QStringLiteral("%1 от %2 точки").arg(covered).arg(count));
    // The chosen row's time left of its whole reading time; nothing before a row is chosen.
    const int r = m_reading.chosenRow();
    if (r < 1 || r > count) {
        m_readingProgress->setProgress(0, 0, QStringLiteral("няма избрана точка"));
        return;
    }
    const int left = m_reading.planTime(r);
    const int whole = std::max(m_reading.readingTime(r), left);
    m_readingProgress->setProgress(left, whole,
                                   QStringLiteral("%1 от %2 секунди").arg(left).arg(whole));
}

void LessonWindow::tapeStart()
{
    restartReadingTape(m_tape, m_ratio, m_tapeRow, ui::innerHeightTwips(m_inner),
                       m_reading.tapeSteps());
    m_tapeRow += 2;
    startPlanTape(m_tape, m_ratio, m_tapeRow, ui::innerWidthTwips(m_inner), m_reading.planCount());
}

void LessonWindow::advancePlanTape()
{
    if (!m_state.switchOn(Switch::PlanTape)) {
        m_shapes[2]->setVisible(false);
        m_shapes[3]->setVisible(false);
        return;
    }
    m_shapes[2]->setVisible(true);
    m_shapes[3]->setVisible(true);
    m_labels[1]->setToolTip(kPlanTapeTip);
    m_labels[1]->setAccessibleDescription(kPlanTapeTip.trimmed());
    bool redHidden = false;
    if (!stepPlanTape(m_tape, m_reading.planCount(), redHidden)) return;
    if (redHidden) m_shapes[2]->setVisible(false);
    showPlanTape();
}

void LessonWindow::showReadingTape()
{
    // The upper part keeps its top; the lower part keeps its bottom edge and grows upward.
    m_shapeTwips[0].setHeight(m_tape.timeHeight);
    m_shapeTwips[1].setTop(m_tape.usedTop);
    m_shapeTwips[1].setHeight(m_tape.usedHeight);
    ui::placeTwips(m_shapes[0], m_shapeTwips[0]);
    ui::placeTwips(m_shapes[1], m_shapeTwips[1]);
}

void LessonWindow::showPlanTape()
{
    m_shapeTwips[2].setLeft(m_tape.restLeft);
    m_shapeTwips[2].setWidth(m_tape.restWidth);
    m_shapeTwips[3].setWidth(m_tape.doneWidth);
    ui::placeTwips(m_shapes[2], m_shapeTwips[2]);
    ui::placeTwips(m_shapes[3], m_shapeTwips[3]);
}

// ---------------------------------------------------------------- layout

content::PlacedWidgets LessonWindow::placedControls() const
{
    content::PlacedWidgets placed{{Placed::TopicBox, m_topic},
                                  {Placed::ContentBox, m_content},
                                  {Placed::PlanTitle, m_labels[0]},
                                  {Placed::PlanTapeLabel, m_labels[1]},
                                  {Placed::ReadingTapeLabel, m_labels[2]},
                                  {Placed::TopicTitle, m_labels[3]},
                                  {Placed::LessonPicture, m_picture},
                                  {Placed::PlanList, m_plan},
                                  {Placed::ReadingTapeTime, m_shapes[0]},
                                  {Placed::ReadingTapeUsed, m_shapes[1]},
                                  {Placed::PlanTapeRest, m_shapes[2]},
                                  {Placed::PlanTapeDone, m_shapes[3]}};
    if (m_tasks) placed << m_tasks->placedControls();
    return placed;
}

void LessonWindow::placeControls(float innerWidth, float innerHeight)
{
    m_laidOut = true;
    for (int row = kRowReadingTape; row < kRowReadingTape + 4; ++row)
        m_shapeTwips[std::size_t(row - kRowReadingTape)] =
            m_ratio.place(row, innerWidth, innerHeight);
    for (const content::PlacedWidget &placed : placedControls()) {
        QWidget *w = placed.widget;
        // A list or text box shows whole rows: it keeps its place and width, its height snaps
        // down to its rows (again whenever its font changes).
        if (auto *box = qobject_cast<QAbstractScrollArea *>(w)) ui::keepWholeRows(box);
        ui::placeTwips(w, m_ratio.place(int(placed.row), innerWidth, innerHeight));
    }
    // The tapes show their progress at the new size, not their start geometry: a covered
    // part of the plan and the time left keep their fractions of the tracks.
    rescaleTapes(m_tape, innerWidth, innerHeight);
    if (innerWidth > 0 && innerHeight > 0) {
        showReadingTape();
        showPlanTape();
    }
}

bool LessonWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowActivate) {
        // A screen reader names the window as it becomes active, and then where the keyboard
        // is: the focus given before the window was shown is told again after that.
        QMetaObject::invokeMethod(this, &LessonWindow::announceFocus, Qt::QueuedConnection);
    } else if (watched == m_inner && event->type() == QEvent::Resize) {
        placeControls(ui::innerWidthTwips(m_inner), ui::innerHeightTwips(m_inner));
    } else if (watched == m_inner && event->type() == QEvent::MouseButtonPress) {
        // Only a press on the window's free surface: presses that a control passed on to its
        // parent (a list, a label, a tape) are the control's own.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton && !m_inner->childAt(mouse->position().toPoint())) {
            m_infoMenu->popup(mouse->globalPosition().toPoint());
            return true;
        }
    } else if (watched == m_plan && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down &&
               static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier &&
               m_plan->selectedItems().isEmpty() && m_plan->count() > 0) {
        // With no point chosen, the keyboard stands on the first row without choosing it:
        // the first Down chooses that row, point 1, rather than moving past it.
        m_plan->setCurrentItem(m_plan->item(0), QItemSelectionModel::ClearAndSelect);
        // The row was current already: the list tells no move, so the chosen row is told.
        QMetaObject::invokeMethod(this, &LessonWindow::announceChosenRow, Qt::QueuedConnection);
        return true;
    } else if (watched == m_plan && event->type() == QEvent::KeyPress &&
               (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter ||
                static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) &&
               m_plan->currentRow() >= 0) {
        // Enter (or Space) on a point shows its text again, chosen or not, and the keyboard
        // goes to the text, read from its heading, as a click on the row shows it.
        const bool hadFocus = focusContentFirst();
        if (m_plan->currentItem()->isSelected())
            planClicked(m_plan->currentRow());
        else
            m_plan->currentItem()->setSelected(true);
        tellContent(hadFocus);
        return true;
    } else if (watched == m_plan && event->type() == QEvent::FocusIn) {
        // After the list's own focus announcement, the chosen row's.
        QMetaObject::invokeMethod(this, &LessonWindow::announceChosenRow, Qt::QueuedConnection);
    } else if (watched == m_plan->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_rowChangedByPress = false;
    }
    return QMainWindow::eventFilter(watched, event);
}

void LessonWindow::announceFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this) return;
    if (focus == m_plan) {
        announceChosenRow();
        return;
    }
    QAccessibleEvent told(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&told);
}

void LessonWindow::announceChosenRow()
{
    // The keyboard coming back to the plan lands on the chosen row, as the current and
    // selected item, and a screen reader is told so: the list's own focus names only the list.
    // Before a point is chosen the list itself is told: the pupil is in the plan.
    const int chosen = m_reading.chosenRow();
    if (!m_plan->hasFocus()) return;
    if (chosen < 1 || chosen > m_plan->count()) {
        QAccessibleEvent told(m_plan, QAccessible::Focus);
        QAccessible::updateAccessibility(&told);
        return;
    }
    QListWidgetItem *item = m_plan->item(chosen - 1);
    if (m_plan->currentItem() != item || !item->isSelected()) {
        const QSignalBlocker block(m_plan); // the row is chosen already: nothing runs again
        m_plan->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    }
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_plan);
    if (QAccessibleInterface *row = list ? list->focusChild() : nullptr) {
        QAccessibleEvent focus(row, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void LessonWindow::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

// ---------------------------------------------------------------- content and pictures

void LessonWindow::setContent(const QString &text)
{
    m_contentText = text;
    // The caret on the first line with text: a screen reader reads the text from its heading.
    ui::showFieldText(m_content, text);
}

void LessonWindow::showPicture(const content::Picture &picture)
{
    m_picture->setPicture(picture);
}

void LessonWindow::showInformation(int i)
{
    if (i < 1 || i > 9) return;
    const bool hadFocus = focusContentFirst();
    setContent(QString());
    setContent(content::item(m_state.dopylnM, i));
    if (!content::samePicture(m_state.grafikaW[3], m_state.grafikaW[1])) {
        showPicture(m_state.grafikaW[3]);
        m_pictureIndex = 3;
        m_pictureKind = 2;
    }
    tellContent(hadFocus);
}

bool LessonWindow::focusContentFirst()
{
    // The new text is read where it is: the keyboard (and a screen reader) goes to the content
    // box rather than staying on the control that had it before the command. It goes there
    // before the text changes, so that a screen reader told of the focus reads the new text
    // from its heading (a text that changed first would have moved its attention silently).
    if (m_content->hasFocus()) return true;
    m_content->setFocus(Qt::OtherFocusReason);
    return false;
}

void LessonWindow::tellContent(bool hadFocus)
{
    // A box that had the keyboard already gets no new focus to tell: its heading is told.
    if (!hadFocus) return;
    const QTextCursor caret = m_content->textCursor();
    m_announcer->say(caret.block().text().trimmed());
}

void LessonWindow::showAuthors(int i)
{
    if (i < 1 || i > 3) return;
    const bool hadFocus = focusContentFirst();
    setContent(content::item(m_state.reklamaPar, i));
    if (i == 1) {
        m_pictureIndex = 2;
        m_pictureKind = 2;
        showPicture(m_state.grafikaW[2]);
    }
    tellContent(hadFocus);
}

void LessonWindow::pictureClicked()
{
    if (m_pictureIndex < 1) return;
    content::Picture source;
    if (m_pictureKind == 1)
        source = m_state.numberedPicture(m_pictureIndex);
    else if (m_pictureKind == 2 && m_pictureIndex <= 3)
        source = m_state.grafikaW[std::size_t(m_pictureIndex)];
    if (!source) return;
    const QSizeF size = source->sizeTwips();
    const float w = float(ui::roundHalfEven(size.width()));
    const float h = float(size.height());
    const float boxW = ui::innerWidthTwips(m_picture);
    const float boxH = ui::innerHeightTwips(m_picture);
    if (boxW > w && boxH > h) return; // already shown whole
    pictureViewer()->showPicture(source, QSizeF(w, h), QSizeF(w + 100, h + 100), this);
}

// ---------------------------------------------------------------- other windows

void LessonWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (std::exchange(m_painted, true)) return;
    // Once the window is drawn, what the windows opened later need is readied at idle, a slice
    // at a time: their faces, then the tasks window and the focus view themselves (built as on
    // first use), so that with many faces installed their first opening is as quick as the next;
    // last, the plan's first picture starts decoding on a worker thread.
    // Even the list of faces waits for idle: finding the family that draws each asks the font
    // system.
    QTimer::singleShot(0, this, [this] {
        ui::warmFaces(this,
                      tasks::TasksWindow::faceSamples() + appearance::FocusView::faceSamples() +
                          appearance::AppearanceWindow::faceSamples(),
                      [this] {
                          tasksWindow();
                          QTimer::singleShot(0, this, [this] {
                              focusView();
                              preparePictureAfter(-1);
                              // Building them told a screen reader of their lists' rows as
                              // if the keyboard were there: where it is is told again.
                              if (isActiveWindow()) announceFocus();
                          });
                      });
    });
}

// The picture of a plan row (null when it shows none of its own).
content::Picture LessonWindow::rowPicture(int row) const
{
    const QListWidgetItem *item = m_plan->item(row);
    const int entry = item ? matchPlanEntry(m_state.planZorvik, item->text()) : -1;
    return entry < 0 ? nullptr : m_state.planPicture(entry);
}

// The picture a pupil is likely to see next, the first picture of the plan at start, is
// decoded on a worker thread beforehand: decoding one takes tens of milliseconds.
void LessonWindow::preparePictureAfter(int row)
{
    for (int next = row + 1; next < m_plan->count(); ++next) {
        if (const content::Picture picture = rowPicture(next)) {
            m_picture->prepare(picture);
            return;
        }
    }
}

PictureViewer *LessonWindow::pictureViewer()
{
    if (!m_viewer) m_viewer = new PictureViewer;
    return m_viewer;
}

tasks::TasksWindow *LessonWindow::tasksWindow()
{
    if (m_tasks) return m_tasks;
    // Built as the start-up would have built it: it reads the appearance list as the start-up
    // left it, not the choices of an appearance window that were never saved.
    QStringList current = std::exchange(m_state.appearanceList, m_lookAtStart);
    m_tasks = new tasks::TasksWindow(m_state);
    // It takes this window's place, at this window's size: its texts shrink as these do.
    ui::fitTexts(m_tasks, m_design);
    connect(m_tasks, &tasks::TasksWindow::returnToLessonRequested, this, [this] {
        startReadingTimer();
        show();
        // Back in the lesson the keyboard is in the plan, on the chosen point.
        activateWindow();
        if (m_plan->isEnabled()) m_plan->setFocus(Qt::OtherFocusReason);
    });
    connect(m_tasks, &tasks::TasksWindow::pictureRequested, this,
            [this](const content::Picture &picture, const QSizeF &outer) {
                if (picture)
                    pictureViewer()->showPicture(picture, picture->sizeTwips(), outer, m_tasks);
            });
    connect(m_tasks, &tasks::TasksWindow::focusRequested, this,
            [this](const QString &text, bool readOnly) {
                focusView()->present(text, readOnly, m_tasks);
            });

    // The start-up's steps for the tasks window, in their order.
    if (m_config.taskListGiven)
        m_tasks->applyConfiguredOffer(m_config.offeredLabels, m_config.moreCaption);
    m_tasks->applyDriveRule(m_savingAllowed);
    m_tasks->applyStartupSwitches();
    if (m_state.switchOn(Switch::MoreTasksMenu)) m_tasks->enableMoreMenu();
    m_state.appearanceList = std::move(current);

    // The lesson window's layout step places the tasks window's controls too: taken again at
    // the size it last had (for the lesson window's own controls that changes nothing).
    if (m_laidOut) placeControls(ui::innerWidthTwips(m_inner), ui::innerHeightTwips(m_inner));
    applySavedLook(true, false);
    return m_tasks;
}

appearance::FocusView *LessonWindow::focusView()
{
    if (m_focus) return m_focus;
    // Built as the start-up would have built it, with the look saved since then.
    QStringList current = std::exchange(m_state.appearanceList, m_lookAtStart);
    m_focus = new appearance::FocusView(m_state);
    m_state.appearanceList = std::move(current);
    // What the pupil typed there into the answer goes back to the tasks window.
    connect(m_focus, &appearance::FocusView::textReturned, this, [this](const QString &text) {
        if (m_tasks) m_tasks->takeFocusText(text);
    });
    applySavedLook(false, true);
    return m_focus;
}

void LessonWindow::useProjectorLook()
{
    appearance::setProjectorLook(m_state.appearanceList);
    QStringList look = m_state.appearanceList;
    appearance::applyAppearance(look, content::item(look, appearance::kFaceItem),
                                lookTargets(true, true, true));
    m_savedLook = m_state.appearanceList;
}

appearance::LookTargets LessonWindow::lookTargets(bool lesson, bool tasks, bool focus)
{
    appearance::LookTargets targets;
    if (lesson) {
        appearance::LookControls &own = targets.lesson;
        own.window = this;
        own.onForm = {m_labels[1], m_labels[2], m_picture};
        own.titles = {m_labels[0], m_labels[3]};
        own.fields = {m_topic, m_content, m_plan};
        own.lists = {m_plan};
        own.tapes = {m_shapes[0], m_shapes[1], m_shapes[2], m_shapes[3]};
        own.lookField = m_topic;
        own.lookTitle = m_labels[3];
    }
    if (tasks && m_tasks) {
        const tasks::TasksWindow::LookedControls controls = m_tasks->lookedControls();
        appearance::LookControls &other = targets.tasks;
        other.window = m_tasks;
        other.onForm = {controls.thumbnail};
        other.fields = controls.fields;
        other.lists = controls.lists;
        other.ownLists = controls.lists;
        other.clock = controls.clock;
    }
    if (focus && m_focus) targets.focus = m_focus->lookControls();
    return targets;
}

void LessonWindow::applySavedLook(bool tasks, bool focus)
{
    if (m_savedLook.isEmpty() || !((tasks && m_tasks) || (focus && m_focus))) return;
    QStringList look = m_savedLook;
    appearance::applyAppearance(look, content::item(look, appearance::kFaceItem),
                                lookTargets(false, tasks, focus));
}

void LessonWindow::openTasks()
{
    if (!m_toTasks->isEnabled()) return;
    m_timer1->stop();
    const QRect frame = geometry();
    hide();
    tasksWindow()->setGeometry(frame);
    m_tasks->openFromLesson();
}

void LessonWindow::focusCommand()
{
    if (!m_fokus->isEnabled()) return;
    // The text goes to the focus view through the window's transfer buffer; the view never
    // writes back.
    const QString transfer = m_contentText;
    focusView()->present(transfer, true, this);
}

void LessonWindow::appearanceCommand()
{
    if (!m_colour->isEnabled()) return;
    m_appearance->open();
}

// ---------------------------------------------------------------- leaving

void LessonWindow::exitLesson()
{
    if (m_leaving) return;
    if (config::Greska_Otgowor1(config::AskExit, this) != QLatin1String("Yes")) return;
    leaveLesson();
}

void LessonWindow::closeEvent(QCloseEvent *event)
{
    // The close box asks like "Изход": a teacher must not lose the pupils' report by it.
    event->ignore();
    exitLesson();
}

void LessonWindow::leaveLesson()
{
    const bool reading = m_timer1->isActive();
    m_timer1->stop();
    m_reportWords.clear();
    if (!writeExitReport()) {
        // Back to the lesson: the answers stay for another try.
        if (reading) startReadingTimer();
        return;
    }
    // The lesson is over: main() ends the program on this signal, before any other event. A
    // screen reader is told first whether the report was written, and given a moment to take
    // the words before the program and its windows are gone.
    m_announcer->say(m_reportWords);
    if (m_reportWords.isEmpty() || !QAccessible::isActive() || !isVisible()) {
        emit left();
        return;
    }
    m_leaving = true; // "Изход" and the close box do nothing more meanwhile
    QTimer::singleShot(kReportWordsMs, this, [this] { emit left(); });
}

void LessonWindow::endBySystem()
{
    if (std::exchange(m_endingBySystem, true)) return;
    m_timer1->stop();
    // Text typed in the focus view goes back to the answer field as it closes; the answer on
    // screen is kept as going back to the lesson keeps it.
    if (m_focus) m_focus->hide();
    if (m_tasks) m_tasks->keepAnswer();
    writeExitReport(false);
    emit left();
}

void LessonWindow::writeReportAtExit()
{
    if (std::exchange(m_endingBySystem, true)) return;
    writeExitReport(false);
}

bool LessonWindow::writeExitReport(bool askPupil)
{
    if (!m_state.switchOn(Switch::ExitReport)) return true;
    // The drive rule of the start-up: the folder's drive does not change while the lesson runs
    // (and a folder deleted since must fail as a write, not be taken for a drive of no kind).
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
            ui::prompt().ask(this, messages::reportUnkeptCharacters(name, unkept));
            return true;
        }
        if (!askPupil) {
            std::fprintf(stderr, "zorvik: %s\n",
                         qPrintable(messages::reportFailedNote(name, error)));
            return true;
        }
        switch (ui::prompt().ask(this, messages::reportFailed(name, error))) {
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
