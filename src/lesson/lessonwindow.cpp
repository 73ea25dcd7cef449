#include "lessonwindow.h"

#include "appearance/appearancewindow.h"
#include "appearance/focusview.h"
#include "config/messages.h"
#include "content/messages.h"
#include "core/numtext.h"
#include "picturebox.h"
#include "pictureviewer.h"
#include "planlist.h"
#include "tasks/taskswindow.h"
#include "ui/announcer.h"
#include "ui/colour.h"
#include "ui/linebreaks.h"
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

#include <utility>

namespace zorvik::lesson {

using content::Switch;

namespace {

const QString kContentAtStart =
    QStringLiteral("Съдържание на избраната точка/подточка от урока\r\n");
const QString kNoPlanAccess = QStringLiteral("Достъпът до учебния материал е забранен!");
// How long a screen reader is given to take the words about the report before the lesson ends.
constexpr int kReportWordsMs = 1500;
} // namespace

LessonWindow::LessonWindow(LessonSession &session, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_state(session.state()),
      m_reading(session.reading())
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
    m_session.setHome(this, m_design);
    connect(&m_session, &LessonSession::readingChanged, this, &LessonWindow::drawReading);
    connect(&m_session, &LessonSession::returnedToLesson, this, &LessonWindow::returnFromTasks);
    // The layout step places the tasks window's controls too, at the size it last had.
    connect(&m_session, &LessonSession::tasksWindowBuilt, this, [this] {
        if (m_laidOut) placeControls(ui::innerWidthTwips(m_inner), ui::innerHeightTwips(m_inner));
    });
    startUp();
    // From the first second the keyboard is in the plan (the content box when the plan is
    // closed), so that a screen reader says where the pupil is and Down chooses point 1.
    if (m_plan->isEnabled())
        m_plan->setFocus(Qt::OtherFocusReason);
    else
        m_content->setFocus(Qt::OtherFocusReason);
}

LessonWindow::~LessonWindow() = default;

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

    m_plan = new PlanList(m_inner);
    ui::nameControl(m_plan, QStringLiteral("List_Ur(0)"), QStringLiteral("План на урока"),
                    QStringLiteral("План на урока - точка/подточка "));
    ui::setFace(m_plan, ui::kLessonFace, 12);
    ui::setBackground(m_plan, green);
    ui::setTextColour(m_plan, ui::rgbValue(201, 206, 206));
    connect(m_plan, &PlanList::rowChosen, this, &LessonWindow::planClicked);
    // Enter or Space on a point shows its text again, chosen or not, and the keyboard goes to
    // the text, read from its heading, as a click on the row shows it.
    connect(m_plan, &PlanList::openRequested, this, [this] {
        const bool hadFocus = focusContentFirst();
        m_plan->chooseCurrent();
        tellContent(hadFocus);
    });

    m_labels[0] = new QLabel(m_inner);
    m_labels[3] = new QLabel(m_inner);
    ui::nameControl(m_labels[0], QStringLiteral("Label_U(0)"), QStringLiteral("План"),
                    QStringLiteral(" Планът на урока, трябва да бъде записан. "));
    ui::nameControl(m_labels[3], QStringLiteral("Label_U(3)"), QStringLiteral("Тема"),
                    QStringLiteral(" Ако нямате къде или с какво да пишете, моля заповядайте на "
                                   "дъската. Там има и място, и тебешир."));
    m_labels[0]->setText(QStringLiteral("План"));
    m_labels[3]->setText(QStringLiteral("Тема"));
    for (int i : {0, 3}) {
        ui::setBackground(m_labels[i], ui::rgbValue(192, 0, 0));
        m_labels[i]->setAlignment(Qt::AlignCenter);
    }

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

    m_tapes = std::make_unique<TapesView>(m_inner);
    m_labels[1] = m_tapes->planLabel();
    m_labels[2] = m_tapes->readingLabel();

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
    m_infoMenu = indexedMenu("mnu_Sydyrv_plan", QStringLiteral("Информация за урока"), "Sydyrv_pla",
                             m_state.teacherMenuLabels(), &m_info, &LessonWindow::showInformation);
    m_authorsMenu = indexedMenu("awtor0", QStringLiteral("Автори"), "awtori",
                                m_state.authorMenuLabels(), &m_authors, &LessonWindow::showAuthors);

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
    // The session has read the configuration, taken the drive rule and counted the plan; this
    // window's part follows, in its order. The layout is captured against the design size
    // first: everything placed after it is placed by it.
    m_ratio.capture(kDesignWidth, kDesignHeight);
    // "Запис" applies the look here; the other windows take the saved look through the session.
    m_appearance = new appearance::AppearanceLauncher(
        m_state, this,
        [this] {
            const appearance::LookControls own = lookControls();
            return m_session.lookTargets(&own, false, false);
        },
        this);
    connect(m_appearance, &appearance::AppearanceLauncher::applied, &m_session,
            &LessonSession::lookSaved);

    // The switches close what they close; "Задачи/Речник" waits for the plan unless switch 16
    // opens it.
    applyLessonSwitches();
    if (!m_reading.tasksAvailable()) m_toTasks->setEnabled(false);
    setWindowTitle(messages::lessonCaption(m_state));
    m_tapes->start(m_ratio, ui::innerWidthTwips(m_inner), ui::innerHeightTwips(m_inner), m_reading);
    fillPlan();

    m_tapes->showValues(m_reading);
    m_session.startReading();
}

void LessonWindow::applyLessonSwitches()
{
    m_colour->setEnabled(m_state.switchOn(Switch::AppearanceMenu));
    m_info[1]->setEnabled(m_state.switchOn(Switch::ExtraMaterial));
    if (!m_state.switchOn(Switch::Plan)) {
        m_plan->setEnabled(false);
        setContent(kNoPlanAccess);
    }
    if (!m_state.switchOn(Switch::ReadingTape)) m_tapes->showReading(false);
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

// ---------------------------------------------------------------- plan

void LessonWindow::fillPlan()
{
    const QSignalBlocker block(m_plan);
    m_plan->clear();
    m_plan->addItems(m_session.planRows());
    m_topic->setPlainText(ui::displayText(m_state.topic()));

    showPlanPicture(0);
}

void LessonWindow::showPlanPicture(int entry)
{
    showPicture(m_session.showPlanEntry(entry));
}

void LessonWindow::planClicked(int index)
{
    if (index < 0) return;
    m_session.choose(index + 1);
}

// ---------------------------------------------------------------- countdown and tapes

void LessonWindow::drawReading(const ReadingEvents &events)
{
    for (const ReadingEvent event : events) {
        switch (event) {
        case ReadingEvent::RowChosen: {
            m_plan->setChosenRow(m_reading.chosenRow());
            const int k = m_session.planEntry(m_reading.chosenRow() - 1);
            if (k >= 0) {
                // An entry past the store's texts has no text of its own: the box is emptied.
                setContent(content::item(m_state.podtochki, k));
                showPlanPicture(k);
                preparePictureAfter(m_reading.chosenRow() - 1);
            }
            break;
        }
        case ReadingEvent::ReadingRestarted:
            m_tapes->restartReading(m_ratio, ui::innerHeightTwips(m_inner), m_reading.tapeSteps());
            break;
        case ReadingEvent::PlanListChanged:
            m_plan->setEnabled(m_reading.planListEnabled());
            break;
        case ReadingEvent::ReadingTapeChanged:
            m_tapes->showReading(m_reading.readingTapeShown());
            break;
        case ReadingEvent::TasksChanged:
            m_toTasks->setEnabled(m_reading.tasksAvailable());
            break;
        case ReadingEvent::SecondRead:
            m_tapes->secondRead();
            break;
        case ReadingEvent::RowCovered:
            m_tapes->rowCovered(m_state.switchOn(Switch::PlanTape), m_reading.planCount());
            break;
        case ReadingEvent::PlanCovered:
            break;
        }
    }
    // The end of a point's reading time and what it opens are told as they happen.
    if (const QString news = m_session.readingNews(events); !news.isEmpty()) m_announcer->say(news);
    if (!events.isEmpty()) m_tapes->showValues(m_reading);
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
                                  {Placed::ReadingTapeTime, m_tapes->parts()[0]},
                                  {Placed::ReadingTapeUsed, m_tapes->parts()[1]},
                                  {Placed::PlanTapeRest, m_tapes->parts()[2]},
                                  {Placed::PlanTapeDone, m_tapes->parts()[3]}};
    if (const tasks::TasksWindow *tasks = m_session.builtTasksWindow())
        placed << tasks->placedControls();
    return placed;
}

void LessonWindow::placeControls(float innerWidth, float innerHeight)
{
    m_laidOut = true;
    for (const content::PlacedWidget &placed : placedControls()) {
        QWidget *w = placed.widget;
        // A list or text box shows whole rows: it keeps its place and width, its height snaps
        // down to its rows (again whenever its font changes).
        if (auto *box = qobject_cast<QAbstractScrollArea *>(w)) ui::keepWholeRows(box);
        ui::placeTwips(w, m_ratio.place(int(placed.row), innerWidth, innerHeight));
    }
    m_tapes->place(m_ratio, innerWidth, innerHeight);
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
    }
    return QMainWindow::eventFilter(watched, event);
}

void LessonWindow::announceFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this) return;
    if (focus == m_plan) {
        m_plan->tellChosenRow();
        return;
    }
    QAccessibleEvent told(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&told);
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
    if (const auto picture = m_session.showInformation()) showPicture(*picture);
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
    if (const auto picture = m_session.showAuthors(i)) showPicture(*picture);
    tellContent(hadFocus);
}

void LessonWindow::pictureClicked()
{
    const content::Picture source = m_session.pictureToEnlarge();
    if (!source) return;
    const QSizeF size = source->sizeTwips();
    const float w = float(ui::roundHalfEven(size.width()));
    const float h = float(size.height());
    const float boxW = ui::innerWidthTwips(m_picture);
    const float boxH = ui::innerHeightTwips(m_picture);
    if (boxW > w && boxH > h) return; // already shown whole
    m_session.pictureViewer()->showPicture(source, QSizeF(w, h), QSizeF(w + 100, h + 100), this);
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
                          m_session.tasksWindow();
                          QTimer::singleShot(0, this, [this] {
                              m_session.focusView();
                              preparePictureAfter(-1);
                              // Building them told a screen reader of their lists' rows as
                              // if the keyboard were there: where it is is told again.
                              if (isActiveWindow()) announceFocus();
                          });
                      });
    });
}

// The picture a pupil is likely to see next, the first picture of the plan at start, is
// decoded on a worker thread beforehand: decoding one takes tens of milliseconds.
void LessonWindow::preparePictureAfter(int row)
{
    if (const content::Picture picture = m_session.nextRowPicture(row)) m_picture->prepare(picture);
}

void LessonWindow::useProjectorLook()
{
    m_session.useProjectorLook(lookControls());
}

appearance::LookControls LessonWindow::lookControls()
{
    appearance::LookControls own;
    own.window = this;
    own.onForm = {m_labels[1], m_labels[2], m_picture};
    own.titles = {m_labels[0], m_labels[3]};
    own.fields = {m_topic, m_content, m_plan};
    own.lists = {m_plan};
    own.tapes = {m_tapes->parts().begin(), m_tapes->parts().end()};
    own.lookField = m_topic;
    own.lookTitle = m_labels[3];
    return own;
}

void LessonWindow::openTasks()
{
    if (!m_toTasks->isEnabled()) return;
    m_session.stopReading();
    const QRect frame = geometry();
    hide();
    m_session.openTasks(frame);
}

void LessonWindow::returnFromTasks()
{
    show();
    // Back in the lesson the keyboard is in the plan, on the chosen point.
    activateWindow();
    if (m_plan->isEnabled()) m_plan->setFocus(Qt::OtherFocusReason);
}

void LessonWindow::focusCommand()
{
    if (!m_fokus->isEnabled()) return;
    // The text goes to the focus view through the window's transfer buffer; the view never
    // writes back.
    const QString transfer = m_contentText;
    m_session.focusView()->present(transfer, true, this);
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
    if (!m_session.leave()) return; // back to the lesson, the answers kept for another try
    // The lesson is over: main() ends the program on the session's left(), before any other
    // event. A screen reader is told first whether the report was written, and given a moment
    // to take the words before the program and its windows are gone.
    const QString &words = m_session.reportWords();
    m_announcer->say(words);
    if (words.isEmpty() || !QAccessible::isActive() || !isVisible()) {
        m_session.finish();
        return;
    }
    m_leaving = true; // "Изход" and the close box do nothing more meanwhile
    QTimer::singleShot(kReportWordsMs, &m_session, &LessonSession::finish);
}

} // namespace zorvik::lesson
