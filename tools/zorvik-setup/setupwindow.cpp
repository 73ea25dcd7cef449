#include "setupwindow.h"

#include "content/setupmessages.h"
#include "content/switches.h"
#include "ui/prompt.h"
#include "ui/screenfit.h"
#include "ui/textzoom.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QUndoCommand>
#include <QWheelEvent>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
namespace zorvik::setup {

namespace {

// The window's size where the screen has room for it.
constexpr int kDesignWidth = 900;
constexpr int kDesignHeight = 720;

// A label that wraps and whose text can be selected by the mouse but never takes the focus.
QLabel *textLabel(const QString &text = QString())
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A label's text in the warning colour, or in the window's own. A colour, not a style sheet: a
// control with a style sheet keeps the font it had when styled, and the window's texts shrink
// with it on a small screen.
void setWarned(QLabel *label, bool warned)
{
    QPalette colours; // nothing of its own: the window's colours
    if (warned) colours.setColor(QPalette::WindowText, QColor(0xa0, 0x00, 0x00));
    label->setPalette(colours);
}

// A label in bold, at the size of its window's texts.
void setBold(QLabel *label)
{
    QFont bold;
    bold.setBold(true);
    label->setFont(bold);
}

QString displayText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// One step of the window's undo history: the settings before and after a change. Steps typed
// into one field, one after another without leaving it, make one step.
class SettingsChange : public QUndoCommand
{
  public:
    SettingsChange(SetupWindow *window, const Settings &before, const Settings &after,
                   bool joinsPrevious)
        : m_window(window), m_before(before), m_after(after), m_joins(joinsPrevious)
    {
    }
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const SettingsChange *>(other);
        if (!next->m_joins) return false;
        m_after = next->m_after;
        return true;
    }
    // The change is already in the window when the step is recorded.
    void redo() override
    {
        if (m_done) m_window->restore(m_after);
        m_done = true;
    }
    void undo() override { m_window->restore(m_before); }

  private:
    SetupWindow *m_window;
    Settings m_before;
    Settings m_after;
    bool m_joins;
    bool m_done = false;
};

// The lesson program, as the lesson finds the setup tool: beside this program, then on PATH.
QString lessonProgram()
{
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zorvik"));
    if (QFileInfo(beside).isExecutable() && QFileInfo(beside).isFile()) return beside;
    return QStandardPaths::findExecutable(QStringLiteral("zorvik"));
}

bool startLessonProgram(const QStringList &arguments, const QString &folder)
{
    const QString program = lessonProgram();
    if (program.isEmpty()) return false;
    // The trial's temporary folder goes when the lesson ends: a shell starts the lesson and
    // removes the folder after it, so the setup window may be closed before that.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (shell.isEmpty() || !QFileInfo(folder).fileName().startsWith(kTrialFolderPrefix))
        return QProcess::startDetached(program, arguments, folder);
    QStringList script = {QStringLiteral("-c"),
                          QStringLiteral("folder=$1; shift; \"$@\"; rm -rf -- \"$folder\""),
                          QStringLiteral("sh"), QFileInfo(folder).absoluteFilePath(), program};
    script += arguments;
    return QProcess::startDetached(shell, script, folder);
}

SetupWindow::ProgramStarter &programStarter()
{
    static SetupWindow::ProgramStarter starter = startLessonProgram;
    return starter;
}

} // namespace

void SetupWindow::setProgramStarter(ProgramStarter starter)
{
    programStarter() = starter ? std::move(starter) : ProgramStarter(startLessonProgram);
}

QString windowTitleFor(const QString &filePath)
{
    return messages::setup::title() + QStringLiteral(": ") + QDir::toNativeSeparators(filePath) +
           QStringLiteral("[*]");
}

NumberField::NumberField(QWidget *parent) : QSpinBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void NumberField::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QSpinBox::wheelEvent(event);
    else
        event->ignore(); // the page under the field scrolls
}

SwitchBox::SwitchBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int SwitchBox::textLeft() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).left();
}

QRect SwitchBox::textRect(int width) const
{
    const int left = textLeft();
    const QRect room(left, 0, std::max(1, width - left), QWIDGETSIZE_MAX);
    return fontMetrics().boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, text());
}

QSize SwitchBox::sizeHint() const
{
    // The sentence needs no more than its longest word across: it wraps, and the page gives it
    // the width there is.
    return minimumSizeHint();
}

QSize SwitchBox::minimumSizeHint() const
{
    int word = 0;
    for (const QString &w : text().split(u' ', Qt::SkipEmptyParts))
        word = std::max(word, fontMetrics().horizontalAdvance(w));
    // One line high: the layout asks heightForWidth() for the lines the width gives.
    return QSize(textLeft() + word + 2, QCheckBox::sizeHint().height());
}

int SwitchBox::heightForWidth(int width) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this).height();
    const int line = QCheckBox::sizeHint().height();
    const int top = std::max(0, (line - fontMetrics().height()) / 2);
    return std::max({box, top + textRect(width).height() + top, line});
}

void SwitchBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The box at the top of the first line, the sentence beside it.
    const QRect text = textRect(width());
    option.rect.setHeight(std::min(height(), QCheckBox::sizeHint().height()));
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int top = std::max(0, (option.rect.height() - fontMetrics().height()) / 2);
    painter.drawText(text.translated(0, top), Qt::TextWordWrap | Qt::AlignLeft, this->text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = text.translated(0, top).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

LevelField::LevelField(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void LevelField::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

VersionField::VersionField(QWidget *parent) : QDoubleSpinBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

// A decimal point is read as the decimal comma.
QValidator::State VersionField::validate(QString &input, int &pos) const
{
    input.replace(u'.', locale().decimalPoint());
    return QDoubleSpinBox::validate(input, pos);
}

double VersionField::valueFromText(const QString &text) const
{
    QString comma = text;
    comma.replace(u'.', locale().decimalPoint());
    return QDoubleSpinBox::valueFromText(comma);
}

void VersionField::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QDoubleSpinBox::wheelEvent(event);
    else
        event->ignore();
}

namespace {

// What a screen reader meets in a date field. Qt's own spin box interface has no number for a
// date and reports the value 0; here the value is the date as the file keeps it (yyyymmdd)
// and the text is the date as the field shows it, read from the line it is typed in.
class DateFieldAccess : public QAccessibleWidget,
                        public QAccessibleValueInterface,
                        public QAccessibleTextInterface
{
  public:
    explicit DateFieldAccess(DateField *field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface *>(this);
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        return s;
    }

    // The value: the date as a number.
    QVariant currentValue() const override { return dateNumber(field()->date()); }
    void setCurrentValue(const QVariant &value) override
    {
        const int n = value.toInt();
        const QDate date(n / 10000, n / 100 % 100, n % 100);
        if (date.isValid()) field()->setDate(date);
    }
    QVariant maximumValue() const override { return dateNumber(field()->maximumDate()); }
    QVariant minimumValue() const override { return dateNumber(field()->minimumDate()); }
    QVariant minimumStepSize() const override { return 1; }

    // The text: that of the line the date is typed in. Qt gives that line no interface of its
    // own inside a spin box, so it is read here.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index != 0 || !line()->hasSelectedText()) return;
        *start = line()->selectionStart();
        *end = *start + int(line()->selectedText().size());
    }
    int selectionCount() const override { return line()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0) line()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0) line()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return line()->cursorPosition(); }
    void setCursorPosition(int position) override { line()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return line()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(line()->text().size()); }
    // Where a character is drawn, on the screen: the text starts at the left of the line's
    // contents (the date field aligns it to the left).
    QRect characterRect(int offset) const override
    {
        const QString shown = line()->text();
        if (offset < 0 || offset >= shown.size()) return QRect();
        const QFontMetrics metrics = line()->fontMetrics();
        const QRect contents = line()->contentsRect().marginsRemoved(line()->textMargins());
        const int x = contents.left() + kLineMargin + metrics.horizontalAdvance(shown.left(offset));
        const int y = contents.top() + (contents.height() - metrics.height()) / 2;
        const QRect local(x, y, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(line()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        for (int k = 0; k < characterCount(); ++k) {
            if (characterRect(k).contains(point)) return k;
        }
        return -1;
    }
    // The whole date is always in view.
    void scrollToSubstring(int, int) override {}
    // One run of plain text.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

  private:
    static constexpr int kLineMargin = 2; // the line's own space left of its text
    DateField *field() const { return static_cast<DateField *>(widget()); }
    QLineEdit *line() const { return field()->edit(); }
};

QAccessibleInterface *dateFieldAccess(const QString &className, QObject *object)
{
    if (className == QLatin1String(DateField::staticMetaObject.className()) &&
        qobject_cast<DateField *>(object))
        return new DateFieldAccess(static_cast<DateField *>(object));
    return nullptr;
}

} // namespace

DateField::DateField(QWidget *parent) : QDateEdit(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(dateFieldAccess);
        return true;
    }();
    Q_UNUSED(accessible)
    setFocusPolicy(Qt::StrongFocus);
    // A screen reader hears the new date however it was changed (keys, wheel, calendar).
    connect(this, &QDateEdit::dateChanged, this, [this](QDate date) {
        QAccessibleValueChangeEvent event(this, dateNumber(date));
        QAccessible::updateAccessibility(&event);
    });
}

void DateField::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QDateEdit::wheelEvent(event);
    else
        event->ignore();
}

SetupWindow::~SetupWindow()
{
    disconnect(qApp, nullptr, this, nullptr);
}

SetupWindow::SetupWindow(SetupModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setWindowTitle(windowTitleFor(QFileInfo(model.filePath()).absoluteFilePath()));
    // Month and day names (the date's calendar) in Bulgarian.
    setLocale(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));

    auto *layout = new QVBoxLayout(this);
    // The window may be made smaller than its contents' natural size (a small or scaled
    // screen): the pages scroll.
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    // The caption as the lesson window will show it, always in view.
    auto *captionBox = new QGroupBox(QStringLiteral("Заглавие на урока"));
    auto *captionLayout = new QVBoxLayout(captionBox);
    m_caption = textLabel();
    m_caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    captionLayout->addWidget(m_caption);
    layout->addWidget(captionBox);

    m_notice = textLabel();
    setWarned(m_notice, true);
    m_notice->setVisible(false);
    layout->addWidget(m_notice);

    // The class hour: the plan's reading and the offered tasks against the hour chosen.
    auto *budget = new QHBoxLayout;
    const QString hourText = QStringLiteral("Учебен час");
    auto *hourLabel = new QLabel(hourText);
    m_hour = new LevelField;
    for (const ClassHour &hour : classHours())
        m_hour->addItem(classHourText(hour));
    m_hour->setAccessibleName(hourText);
    m_hour->setToolTip(QStringLiteral("С кой учебен час (или два) се сравнява времето за четене "
                                      "и за задачите в списъка. Не се записва във файла."));
    hourLabel->setBuddy(m_hour);
    m_budget = textLabel();
    m_budget->setTextInteractionFlags(Qt::TextSelectableByMouse);
    budget->addWidget(hourLabel);
    budget->addWidget(m_hour);
    budget->addWidget(m_budget, 1);
    layout->addLayout(budget);
    connect(m_hour, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0 || index >= int(classHours().size())) return;
        m_model.setClassHour(classHours().at(std::size_t(index)));
        showResults();
    });

    m_pages = new QTabWidget;
    m_pages->addTab(scrolled(buildSwitchPage(), QStringLiteral("Превключватели")),
                    QStringLiteral("Превключватели"));
    m_pages->addTab(scrolled(buildTaskPage(), QStringLiteral("Задачи")), QStringLiteral("Задачи"));
    m_pages->addTab(scrolled(buildReadingPage(), QStringLiteral("Време за четене")),
                    QStringLiteral("Време за четене"));
    m_pages->addTab(scrolled(buildVersionPage(), QStringLiteral("Версия")),
                    QStringLiteral("Версия"));
    layout->addWidget(m_pages, 1);
    // A page that was hidden when the window's texts changed size (a narrow window shrinks
    // them) keeps the layout of the old size until it is laid out again: it is, when shown.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        auto *area = qobject_cast<QScrollArea *>(m_pages->widget(index));
        if (!area || !area->widget() || !area->widget()->layout()) return;
        area->widget()->layout()->invalidate();
        QCoreApplication::postEvent(area, new QEvent(QEvent::LayoutRequest));
    });

    m_driveWarning = textLabel();
    setWarned(m_driveWarning, true);
    setBold(m_driveWarning);
    layout->addWidget(m_driveWarning);

    auto *buttons = new QHBoxLayout;
    m_presetButton = new QPushButton(QStringLiteral("Готови настройки"));
    m_presetButton->setAccessibleName(m_presetButton->text());
    m_presetButton->setToolTip(
        QStringLiteral("Задава целия файл по образец, който учителят познава (без версията и "
                       "датата ѝ)."));
    m_presetMenu = new QMenu(m_presetButton);
    m_presetMenu->setToolTipsVisible(true);
    for (const PresetInfo &info : presets()) {
        QAction *action = m_presetMenu->addAction(info.name);
        action->setToolTip(info.help);
        action->setData(int(info.preset));
        connect(action, &QAction::triggered, this,
                [this, preset = info.preset] { applyPreset(preset); });
    }
    m_presetButton->setMenu(m_presetMenu);
    m_trial = new QPushButton(QStringLiteral("Проба"));
    m_trial->setAccessibleName(m_trial->text());
    m_trial->setToolTip(QStringLiteral("Пуска урока с настройките, както са сега, без да ги "
                                       "записва: урокът работи от временно копие и не пише нищо "
                                       "в папката си."));
    m_help = new QPushButton(QStringLiteral("Помощ"));
    m_help->setAccessibleName(m_help->text());
    m_help->setToolTip(QStringLiteral("Кратко описание на прозореца (F1)."));
    m_save = new QPushButton(QStringLiteral("Запис"));
    m_save->setAccessibleName(m_save->text());
    m_save->setToolTip(QStringLiteral("Записва файла в папката на урока и затваря прозореца "
                                      "(Ctrl+S)."));
    m_save->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отказ"));
    m_cancel->setAccessibleName(m_cancel->text());
    m_cancel->setToolTip(QStringLiteral("Затваря прозореца, без да записва (Esc); ако има "
                                        "промени, първо пита."));
    buttons->addWidget(m_presetButton);
    buttons->addWidget(m_trial);
    buttons->addWidget(m_help);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    m_buttons = buttons;
    m_lastButtons = new QHBoxLayout;
    m_lastButtons->addStretch(1);
    layout->addLayout(m_lastButtons);

    connect(m_trial, &QPushButton::clicked, this, &SetupWindow::trial);
    connect(m_help, &QPushButton::clicked, this, &SetupWindow::showHelp);
    connect(m_save, &QPushButton::clicked, this, &SetupWindow::save);
    connect(m_cancel, &QPushButton::clicked, this, &SetupWindow::cancel);

    showSettings();
    // Ctrl+Z and Ctrl+Shift+Z reach the window's history from every field; a field's own
    // history would undo that field alone.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // The window opens with the page tabs in focus, as a teacher starts reading it.
    m_pages->tabBar()->setFocus(Qt::OtherFocusReason);
    // Leaving a field ends the undo step typed into it.
    connect(qApp, &QApplication::focusChanged, this, [this] { m_editSource = nullptr; });
    const QScreen *screen = QGuiApplication::primaryScreen();
    fitInto(screen ? screen->availableGeometry() : QRect(0, 0, 900, 720));
    // On a small or scaled screen the texts keep their size, as large as the controls beside
    // them: their lines wrap and the pages scroll.
}

void SetupWindow::fitInto(const QRect &available)
{
    // Room for the frame and title bar the desktop adds around the window.
    const QMargins frame(8, 32, 8, 8);
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = (available.size() - framing).expandedTo(QSize(200, 150));
    const QSize size = QSize(kDesignWidth, kDesignHeight).boundedTo(room);
    // Placed by its inside, below the title bar: a window not yet shown cannot be placed by its
    // frame reliably (under a scale factor the title bar went off the top of the screen).
    setGeometry(ui::placedWithin(size + framing, available, available).marginsRemoved(frame));
    // A window too narrow for the row of buttons puts „Запис“ and „Отказ“ on a line of their
    // own below the others.
    const QMargins margins = layout()->contentsMargins();
    const bool oneRow = m_buttons->indexOf(m_save) >= 0;
    int needed = m_buttons->sizeHint().width();
    if (!oneRow) needed += m_lastButtons->sizeHint().width() + m_buttons->spacing();
    const bool split = needed > size.width() - margins.left() - margins.right();
    if (split == !oneRow) return;
    for (QPushButton *button : {m_save, m_cancel}) {
        (oneRow ? m_buttons : m_lastButtons)->removeWidget(button);
        (oneRow ? m_lastButtons : m_buttons)->addWidget(button);
    }
}

QScrollArea *SetupWindow::scrolled(QWidget *page, const QString &title)
{
    // A page that scrolls when the screen is small; the scroll area itself is not a Tab stop.
    auto *area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->verticalScrollBar()->setAccessibleName(
        QStringLiteral("Превъртане на страницата „%1“").arg(title));
    area->horizontalScrollBar()->setAccessibleName(
        QStringLiteral("Превъртане настрани на страницата „%1“").arg(title));
    return area;
}

QSpinBox *SetupWindow::spinBox(const Range &range, const QString &name, const QString &toolTip)
{
    auto *box = new NumberField;
    box->setRange(range.minimum, range.maximum);
    box->setAccessibleName(name);
    box->setToolTip(toolTip);
    box->setKeyboardTracking(true);
    connect(box, &QSpinBox::valueChanged, this, &SetupWindow::takeSettings);
    return box;
}

QPushButton *SetupWindow::defaultsFor(Page page)
{
    auto *button = new QPushButton(QStringLiteral("По подразбиране"));
    button->setAccessibleName(button->text());
    button->setToolTip(QStringLiteral("Връща стойностите на тази страница към „Урок в клас“."));
    m_defaults[std::size_t(page)] = button;
    connect(button, &QPushButton::clicked, this, [this, page] {
        commitTyping();
        const Settings defaults = m_model.pageDefaults(page);
        if (!mayReplace(defaults, QStringLiteral("„По подразбиране“"))) return;
        change(defaults);
    });
    return button;
}

QWidget *SetupWindow::buildSwitchPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        textLabel(QStringLiteral("Какво урокът позволява. Точка от менюто „Информация за урока“ "
                                 "е достъпна само когато и двата ѝ превключвателя са включени.")));
    const QStringList &groups = switchGroups();
    for (int g = 0; g < groups.size(); ++g) {
        auto *box = new QGroupBox(groups.at(g));
        auto *boxLayout = new QVBoxLayout(box);
        int shown = 0;
        for (const SwitchInfo &info : lessonSwitches()) {
            if (info.group != g) continue;
            // The scrambled-texts switch only helps a lesson whose texts are stored scrambled.
            if (info.number == content::switchNumber(content::Switch::ScrambledTexts) &&
                !m_model.scrambledTexts())
                continue;
            auto *check = new SwitchBox(info.text);
            check->setAccessibleName(info.text);
            check->setToolTip(info.help);
            m_switches[std::size_t(info.number - 1)] = check;
            boxLayout->addWidget(check);
            ++shown;
            connect(check, &QCheckBox::toggled, this, &SetupWindow::takeSettings);
        }
        box->setVisible(shown > 0);
        layout->addWidget(box);
    }
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(defaultsFor(Page::Switches));
    bottom->addStretch(1);
    layout->addLayout(bottom);
    layout->addStretch(1);
    return page;
}

QWidget *SetupWindow::buildTaskPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *counts = new QGridLayout;
    const QString keepText = QStringLiteral("Задачи в каталога (в урока: %1 задачи, %2 от тях с "
                                            "условие)")
                                 .arg(m_model.catalogueSize())
                                 .arg(m_model.tasksWithStatement());
    auto *keepLabel = textLabel(keepText);
    m_keep = spinBox(kTasksRange, keepText,
                     QStringLiteral("Колко задачи пази урокът, от първата нататък; другите се "
                                    "махат от края на каталога."));
    keepLabel->setBuddy(m_keep);
    counts->addWidget(keepLabel, 0, 0);
    counts->addWidget(m_keep, 0, 1);
    const QString offerText = QStringLiteral("От тях в списъка със задачи");
    auto *offerLabel = textLabel(offerText);
    m_offer = spinBox(kTasksRange, offerText,
                      QStringLiteral("Колко от запазените задачи стоят в списъка; останалите се "
                                     "добавят към него с менюто „+ M задачи“ (превключвател 14)."));
    offerLabel->setBuddy(m_offer);
    counts->addWidget(offerLabel, 1, 0);
    counts->addWidget(m_offer, 1, 1);
    m_more = textLabel();
    counts->addWidget(m_more, 2, 0, 1, 3);
    m_tasksTotal = textLabel();
    counts->addWidget(m_tasksTotal, 3, 0, 1, 3);
    m_allRecommended = new QPushButton(QStringLiteral("Препоръчаните времена за всички задачи"));
    m_allRecommended->setAccessibleName(m_allRecommended->text());
    m_allRecommended->setToolTip(QStringLiteral("Дава на всяка задача времената, които урокът "
                                                "препоръчва (при нивото ѝ)."));
    connect(m_allRecommended, &QPushButton::clicked, this, [this] {
        commitTyping();
        const Settings all = m_model.withAllRecommendedTimes(m_model.settings());
        if (mayReplace(all, m_allRecommended->text())) change(all);
    });
    counts->addWidget(m_allRecommended, 4, 0, 1, 2, Qt::AlignLeft);
    counts->setColumnStretch(2, 1);
    layout->addLayout(counts);
    // The kept count is final once the teacher leaves its field (or presses Enter): only then
    // may it lower the offered count, never on the "1" typed on the way to "15".
    connect(m_keep, &QSpinBox::editingFinished, this, &SetupWindow::settleOffer);

    layout->addWidget(textLabel(QStringLiteral(
        "Времената се умножават според нивото: ниво 0 и 1 — × 1, ниво 2 — × 10, ниво 3 до 9 — "
        "× 1000. Нивото се избира от нивата, които урокът използва. Преди задача с ниво над 1 "
        "урокът пита „Задачата е с повишена трудност! "
        "Смятате ли, че ще се справите?“ (превключвател 25). Вдясно от полетата стои кога "
        "урокът наистина дава упътването и колко време има за задачата.")));

    auto *grid = new QGridLayout;
    const QStringList headers = {QStringLiteral("Задача"),
                                 QStringLiteral("Ниво"),
                                 QStringLiteral("Упътване след, с"),
                                 QString(),
                                 QStringLiteral("Време за решаване, с"),
                                 QString(),
                                 QString()};
    for (int c = 0; c < headers.size(); ++c) {
        auto *header = textLabel(headers.at(c));
        setBold(header);
        grid->addWidget(header, 0, c);
    }
    const QString levelTip = QStringLiteral(
        "Сложност на задачата, избрана от нивата на урока. Ниво 0 и 1 оставят времената "
        "каквито са; ниво 2 ги умножава по 10, ниво 3 до 9 — по 1000. Над ниво 1 урокът пита "
        "„Задачата е с "
        "повишена трудност!“, когато превключвател 25 е включен.");
    const QString delayTip =
        QStringLiteral("След колко секунди (преди умножението по нивото) урокът дава "
                       "допълнителния ред с упътване (превключвател 5).");
    const QString limitTip =
        QStringLiteral("Колко секунди (преди умножението по нивото) има ученикът за задачата; "
                       "после отговорът се заключва и се показва решението. Време 0 "
                       "заключва задачата.");
    for (int task = 1; task <= m_model.catalogueSize(); ++task) {
        TaskRow row;
        const bool statement = m_model.hasStatement(task);
        // Which task it is: its label and the first words of its statement; its type in the
        // tooltip.
        const QString label =
            m_model.taskLabel(task).isEmpty() ? QString::number(task) : m_model.taskLabel(task);
        row.name =
            textLabel(statement ? QStringLiteral("%1. %2").arg(label, m_model.statementStart(task))
                                : QStringLiteral("%1. (няма условие)").arg(label));
        m_taskNames.push_back(row.name->text());
        if (statement)
            row.name->setToolTip(QStringLiteral("Вид: %1").arg(m_model.taskTypeName(task)));
        if (!statement) {
            setWarned(row.name, true);
            row.name->setToolTip(QStringLiteral("Урокът няма условие за тази задача: запазена, "
                                                "тя се показва празна."));
        }
        const QString of = QStringLiteral(", задача %1").arg(task);
        auto *level = new LevelField;
        for (const int n : m_model.lessonLevels())
            level->addItem(QStringLiteral("%1 (× %2)").arg(n).arg(SetupModel::levelFactor(n)), n);
        level->setAccessibleName(headers.at(1) + of);
        // A screen reader names a choice by its label (its own name is the level chosen): the
        // task's row names its level.
        row.name->setBuddy(level);
        level->setToolTip(levelTip);
        connect(level, &QComboBox::currentIndexChanged, this, &SetupWindow::takeSettings);
        row.level = level;
        row.delay = spinBox(kSecondsRange, headers.at(2) + of, delayTip);
        // The effective times wrap, so that a narrow page keeps its rows within its width.
        row.delayResult = textLabel();
        row.limit = spinBox(kSecondsRange, headers.at(4) + of, limitTip);
        row.limitResult = textLabel();
        auto *recommended = new QToolButton;
        recommended->setText(QStringLiteral("↺"));
        recommended->setAccessibleName(QStringLiteral("Препоръчаните времена") + of);
        recommended->setToolTip(QStringLiteral("Връща двете времена на задачата към "
                                               "препоръчаните от урока."));
        recommended->setFocusPolicy(Qt::StrongFocus);
        recommended->setEnabled(m_model.hasRecommendation(task));
        connect(recommended, &QToolButton::clicked, this, [this, task] {
            commitTyping();
            change(m_model.withRecommendedTimes(m_model.settings(), task));
        });
        row.recommended = recommended;
        grid->addWidget(row.name, task, 0);
        grid->addWidget(row.level, task, 1);
        grid->addWidget(row.delay, task, 2);
        grid->addWidget(row.delayResult, task, 3);
        grid->addWidget(row.limit, task, 4);
        grid->addWidget(row.limitResult, task, 5);
        grid->addWidget(row.recommended, task, 6);
        m_tasks.push_back(row);
    }
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(defaultsFor(Page::Tasks));
    bottom->addStretch(1);
    layout->addLayout(bottom);
    layout->addStretch(1);
    return page;
}

QWidget *SetupWindow::buildReadingPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(QStringLiteral(
        "Колко дълго се чете всяка точка от плана: 2 секунди и още по толкова секунди за всеки "
        "100 знака от текста ѝ, колкото е коефициентът. С коефициент 1 текст от 1500 знака се "
        "чете 17 секунди, с 10 — 152 секунди, с 0 — 2 секунди. (Време = знаци × коефициент / "
        "100 + 2 секунди.)")));

    auto *all = new QHBoxLayout;
    const QString allText = QStringLiteral("Коефициент за всички точки");
    auto *allLabel = textLabel(allText);
    m_allFactors = new NumberField;
    // -1 shows that the points have different factors; a number typed applies to all at once.
    m_allFactors->setRange(-1, kSecondsRange.maximum);
    m_allFactors->setSpecialValueText(QStringLiteral("различни"));
    m_allFactors->setValue(kDefaultFactor);
    m_allFactors->setAccessibleName(allText);
    m_allFactors->setToolTip(QStringLiteral("Когато всички точки имат един коефициент, той "
                                            "стои тук. Число, написано тук, веднага става "
                                            "коефициент на всяка точка."));
    allLabel->setBuddy(m_allFactors);
    m_applyAll = new QPushButton(QStringLiteral("Приложи за всички точки"));
    m_applyAll->setAccessibleName(m_applyAll->text());
    m_applyAll->setToolTip(QStringLiteral("Дава коефициента отляво отново на всяка точка (след "
                                          "като някоя точка е получила свой)."));
    all->addWidget(allLabel);
    all->addWidget(m_allFactors);
    all->addWidget(m_applyAll);
    all->addStretch(1);
    layout->addLayout(all);
    auto applyAll = [this] {
        if (m_showing || m_allFactors->value() < 0) return;
        m_showing = true;
        for (const PlanRow &row : m_plan)
            row.factor->setValue(m_allFactors->value());
        m_showing = false;
        take(m_allFactors);
    };
    connect(m_allFactors, &QSpinBox::valueChanged, this, applyAll);
    connect(m_applyAll, &QPushButton::clicked, this, applyAll);
    m_readingTotal = textLabel();
    layout->addWidget(m_readingTotal);

    auto *grid = new QGridLayout;
    const QStringList headers = {QStringLiteral("Точка от плана"), QStringLiteral("Коефициент"),
                                 QStringLiteral("Време за четене")};
    for (int c = 0; c < headers.size(); ++c) {
        auto *header = new QLabel(headers.at(c));
        setBold(header);
        grid->addWidget(header, 0, c);
    }
    for (int entry = 1; entry <= m_model.planCount(); ++entry) {
        PlanRow row;
        auto *name = textLabel(m_model.planEntry(entry).trimmed());
        // Named by the row's own label ("4а)"), as the plan shows it.
        row.factor = spinBox(kSecondsRange,
                             headers.at(1) + QStringLiteral(", точка ") + m_model.planLabel(entry),
                             QStringLiteral("Коефициентът за четене на тази точка."));
        row.result = new QLabel;
        grid->addWidget(name, entry, 0);
        grid->addWidget(row.factor, entry, 1, Qt::AlignTop);
        grid->addWidget(row.result, entry, 2, Qt::AlignTop);
        m_plan.push_back(row);
    }
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(defaultsFor(Page::Reading));
    bottom->addStretch(1);
    layout->addLayout(bottom);
    layout->addStretch(1);
    return page;
}

QWidget *SetupWindow::buildVersionPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    const QString versionText = QStringLiteral("Версия (както в заглавието: 1,5, 0,96, 3)");
    auto *versionLabel = new QLabel(versionText);
    m_version = new VersionField;
    // Written with a decimal comma, as the window's other numbers; "1.1" is taken as well.
    m_version->setLocale(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    m_version->setGroupSeparatorShown(false);
    m_version->setDecimals(2);
    m_version->setRange(kVersionRange.minimum / 100.0, kVersionRange.maximum / 100.0);
    m_version->setAccessibleName(versionText);
    m_version->setToolTip(QStringLiteral("Номерът на версията, който заглавието на урока "
                                         "показва след „Версия“."));
    versionLabel->setBuddy(m_version);
    connect(m_version, &QDoubleSpinBox::valueChanged, this, &SetupWindow::takeSettings);
    grid->addWidget(versionLabel, 0, 0);
    grid->addWidget(m_version, 0, 1);

    const QString dateText = QStringLiteral("Дата на версията");
    auto *dateLabel = new QLabel(dateText);
    m_date = new DateField;
    m_date->setObjectName(QStringLiteral("versionDate"));
    m_date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_date->setDateRange(kFirstDate, kLastDate);
    m_date->setCalendarPopup(true);
    m_date->setAccessibleName(dateText);
    m_date->setToolTip(QStringLiteral("Датата, която заглавието на урока показва след „от“ "
                                      "(като число ГГГГММДД)."));
    dateLabel->setBuddy(m_date);
    connect(m_date, &QDateEdit::dateChanged, this, &SetupWindow::takeSettings);
    grid->addWidget(dateLabel, 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    m_versionShown = textLabel();
    layout->addWidget(m_versionShown);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(defaultsFor(Page::Version));
    bottom->addStretch(1);
    layout->addLayout(bottom);
    layout->addStretch(1);
    return page;
}

QCheckBox *SetupWindow::switchBox(int number) const
{
    return number >= 1 && number <= kEntries ? m_switches[std::size_t(number - 1)] : nullptr;
}

QAction *SetupWindow::presetAction(Preset preset) const
{
    for (QAction *action : m_presetMenu->actions()) {
        if (action->data().toInt() == int(preset)) return action;
    }
    return nullptr;
}

void SetupWindow::showSettings()
{
    const Settings &s = m_model.settings();
    m_showing = true;
    for (int k = 0; k < kEntries; ++k) {
        if (m_switches[std::size_t(k)]) m_switches[std::size_t(k)]->setChecked(s.switches[k]);
    }
    m_keep->setValue(s.keep);
    m_offer->setMaximum(s.keep);
    m_offer->setValue(s.offer);
    for (std::size_t k = 0; k < m_tasks.size(); ++k) {
        // A level the lesson does not use, read from the file, is offered on its row too.
        QComboBox *level = m_tasks[k].level;
        if (level->findData(int(s.levels[k])) < 0) {
            int at = 0;
            while (at < level->count() && level->itemData(at).toInt() < s.levels[k])
                ++at;
            level->insertItem(at,
                              QStringLiteral("%1 (× %2)")
                                  .arg(s.levels[k])
                                  .arg(SetupModel::levelFactor(s.levels[k])),
                              int(s.levels[k]));
        }
        level->setCurrentIndex(level->findData(int(s.levels[k])));
        m_tasks[k].delay->setValue(s.delays[k]);
        m_tasks[k].limit->setValue(s.limits[k]);
    }
    for (std::size_t k = 0; k < m_plan.size(); ++k)
        m_plan[k].factor->setValue(s.factors[k]);
    m_version->setValue(s.version / 100.0);
    m_date->setDate(QDate(s.date / 10000, s.date / 100 % 100, s.date % 100));
    m_showing = false;
    showResults();
}

void SetupWindow::takeSettings()
{
    take(sender());
}

void SetupWindow::take(QObject *source)
{
    if (m_showing) return;
    const Settings before = m_model.settings();
    Settings s = before;
    for (int k = 0; k < kEntries; ++k) {
        if (m_switches[std::size_t(k)]) s.switches[k] = m_switches[std::size_t(k)]->isChecked();
    }
    s.keep = m_keep->value();
    // The list cannot offer more tasks than the catalogue keeps. While the kept count is
    // being typed, the offered field keeps its value and the file offers no more than kept.
    s.offer = std::min(m_offer->value(), s.keep);
    for (std::size_t k = 0; k < m_tasks.size(); ++k) {
        s.levels[k] = std::int16_t(m_tasks[k].level->currentData().toInt());
        s.delays[k] = std::int16_t(m_tasks[k].delay->value());
        s.limits[k] = std::int16_t(m_tasks[k].limit->value());
    }
    for (std::size_t k = 0; k < m_plan.size(); ++k)
        s.factors[k] = std::int16_t(m_plan[k].factor->value());
    s.version = std::int32_t(std::llround(m_version->value() * 100.0));
    s.date = dateNumber(m_date->date());
    m_model.setSettings(s);
    if (!(s == before)) {
        // Typing on in the same field adds to its step.
        const bool joins = source && source == m_editSource && m_undo.index() == m_undo.count();
        m_undo.push(new SettingsChange(this, before, s, joins));
        m_editSource = source;
    }
    showResults();
}

void SetupWindow::restore(const Settings &settings)
{
    m_model.setSettings(settings);
    showSettings();
    m_editSource = nullptr;
}

void SetupWindow::change(const Settings &settings)
{
    const Settings before = m_model.settings();
    if (settings == before) return;
    m_model.setSettings(settings);
    showSettings();
    m_editSource = nullptr;
    m_undo.push(new SettingsChange(this, before, settings, false));
}

bool SetupWindow::mayReplace(const Settings &settings, const QString &what)
{
    // Values a teacher types: the counts, the levels and times of the tasks shown, the reading
    // factors, the version and its date.
    const Settings &now = m_model.settings();
    const bool taskCount = settings.keep != now.keep || settings.offer != now.offer;
    QList<int> tasks;
    for (int k = 0; k < std::min<int>(int(m_tasks.size()), now.keep); ++k) {
        if (settings.levels[k] != now.levels[k] || settings.delays[k] != now.delays[k] ||
            settings.limits[k] != now.limits[k])
            tasks << k + 1;
    }
    const bool factors = settings.factors != now.factors;
    const bool version = settings.version != now.version || settings.date != now.date;
    if (!taskCount && tasks.isEmpty() && !factors && !version) return true;
    return ui::prompt().ask(this, messages::setup::replaceTypedValues(
                                      what, taskCount, tasks, factors, version)) == ui::Answer::Yes;
}

void SetupWindow::commitTyping()
{
    // A field with keyboard tracking has taken every whole number typed; an unfinished text
    // ("1," in the version) is read as it stands.
    auto *field = qobject_cast<QAbstractSpinBox *>(QApplication::focusWidget());
    if (field && isAncestorOf(field)) field->interpretText();
}

void SetupWindow::settleOffer()
{
    if (m_offer->maximum() == m_keep->value()) return;
    m_offer->setMaximum(m_keep->value()); // lowers the offered value with it when needed
    takeSettings();
}

void SetupWindow::showResults()
{
    m_caption->setText(m_model.caption());

    const int kept = m_model.keptTasks();
    // „1 задача“, „2 задачи“: one task is said in the singular.
    QString more = QStringLiteral("Урокът ще пази %1 %2 и ще предлага %3 от тях в списъка; "
                                  "менюто със задачите извън списъка ще се казва „%4“.")
                       .arg(kept)
                       .arg(kept == 1 ? QStringLiteral("задача") : QStringLiteral("задачи"))
                       .arg(m_model.offeredTasks())
                       .arg(m_model.moreCaption());
    QStringList empty;
    for (int task = 1; task <= kept; ++task) {
        if (!m_model.hasStatement(task)) empty << QString::number(task);
    }
    if (!empty.isEmpty())
        more += QStringLiteral(" Внимание: задачи %1 нямат условие — урокът ще ги покаже "
                               "празни.")
                    .arg(empty.join(QStringLiteral(", ")));
    m_more->setText(more);
    m_tasksTotal->setText(QStringLiteral("Общо време за задачите в списъка: %1.")
                              .arg(durationText(m_model.offeredTimeTenths())));
    // The budget line: its words say the warning the colour shows, for a screen reader too.
    m_budget->setText(m_model.budgetText());
    m_budget->setAccessibleName(m_model.budgetText());
    setWarned(m_budget, !m_model.budgetFits());
    const qint64 hour = m_model.lessonHourTenths();

    const bool guidanceOn = m_model.settings().switchOn(content::Switch::Guidance);
    for (std::size_t k = 0; k < m_tasks.size(); ++k) {
        const int task = int(k) + 1;
        const bool shown = task <= kept;
        const TaskRow &row = m_tasks[k];
        for (QWidget *w :
             {static_cast<QWidget *>(row.name), static_cast<QWidget *>(row.level),
              static_cast<QWidget *>(row.delay), static_cast<QWidget *>(row.delayResult),
              static_cast<QWidget *>(row.limit), static_cast<QWidget *>(row.limitResult),
              static_cast<QWidget *>(row.recommended)})
            w->setVisible(shown);
        if (!shown) continue;
        const qint64 limit = m_model.limitTenths(task);
        QString limitText = QStringLiteral("→ ") + durationText(limit);
        bool limitWarning = false;
        if (limit <= 0) {
            limitText = QStringLiteral("→ 0 с: задачата е заключена");
            limitWarning = true;
        } else if (limit > hour) {
            limitText += QStringLiteral(" — внимание: по-дълго от учебния час");
            limitWarning = true;
        }
        QString delayText;
        bool delayWarning = false;
        if (!guidanceOn) {
            delayText = QStringLiteral("→ без упътване (превключвател 5 е изключен)");
        } else if (limit <= 0) {
            delayText = QStringLiteral("→ без упътване");
        } else if (!m_model.guidanceComes(task)) {
            delayText = QStringLiteral("→ на %1 — не идва: времето свършва по-рано")
                            .arg(durationText(m_model.guidanceMomentTenths(task)));
            delayWarning = true;
        } else {
            delayText =
                QStringLiteral("→ на %1").arg(durationText(m_model.guidanceMomentTenths(task)));
        }
        // The lesson's recommended times beside the chosen ones, on the button that sets them.
        if (m_model.hasRecommendation(task)) {
            const QString recommended =
                QStringLiteral("Препоръчано: %1 / %2")
                    .arg(durationText(m_model.recommendedDelayTenths(task)),
                         durationText(m_model.recommendedLimitTenths(task)));
            row.recommended->setToolTip(recommended +
                                        QStringLiteral(" (упътване / време). Натиснете, за да "
                                                       "ги дадете на задачата."));
            row.recommended->setAccessibleDescription(recommended);
            row.name->setText(m_taskNames[k] + QStringLiteral("\n") + recommended);
        }
        row.delayResult->setText(delayText);
        setWarned(row.delayResult, delayWarning);
        row.limitResult->setText(limitText);
        setWarned(row.limitResult, limitWarning);
        // A screen reader hears the effective time with its field.
        row.delay->setAccessibleDescription(delayText);
        row.limit->setAccessibleDescription(limitText);
    }
    bool common = true;
    for (std::size_t k = 0; k < m_plan.size(); ++k) {
        const int entry = int(k) + 1;
        const QString text = QStringLiteral("%1 (текст от %2 знака)")
                                 .arg(durationText(qint64(m_model.readingSeconds(entry)) * 10))
                                 .arg(m_model.planTextLength(entry));
        m_plan[k].result->setText(text);
        m_plan[k].factor->setAccessibleDescription(QStringLiteral("→ ") + text);
        common = common && m_plan[k].factor->value() == m_plan[0].factor->value();
    }
    // The common field never shows a value the file will not get: the points' common factor,
    // or "различни".
    const int commonValue = common && !m_plan.empty() ? m_plan[0].factor->value() : -1;
    if (m_allFactors->value() != commonValue) {
        const QSignalBlocker block(m_allFactors);
        m_allFactors->setValue(commonValue);
    }
    m_readingTotal->setText(QStringLiteral("Общо време за четене на плана: %1.")
                                .arg(durationText(qint64(m_model.readingTotalSeconds()) * 10)));
    m_versionShown->setText(QStringLiteral("В заглавието ще стои „Версия %1 от %2“.")
                                .arg(m_model.versionText(), m_model.dateText()));

    if (m_model.loaded() == SetupModel::Load::NoFile) {
        m_notice->setText(
            QStringLiteral("В папката още няма файл с настройки (%1): без него урокът започва "
                           "заключен. Прозорецът предлага „Урок в клас“; „Запис“ създава "
                           "файла.")
                .arg(QFileInfo(m_model.filePath()).fileName()));
        m_notice->setVisible(true);
    }

    const QString warning = m_model.driveWarning();
    m_driveWarning->setText(warning);
    m_driveWarning->setVisible(!warning.isEmpty());
    setWindowModified(m_model.modified());
}

void SetupWindow::applyPreset(Preset preset)
{
    commitTyping();
    const Settings settings = m_model.presetSettings(preset);
    QString name;
    for (const PresetInfo &info : presets()) {
        if (info.preset == preset) name = info.name;
    }
    if (!mayReplace(settings, QStringLiteral("„%1“").arg(name))) return;
    change(settings);
}

void SetupWindow::trial()
{
    commitTyping();
    settleOffer();
    QString error;
    const QString folder = m_model.writeTrialFolder(&error);
    if (folder.isEmpty()) {
        ui::prompt().ask(this, messages::setup::trialNoCopy(error));
        return;
    }
    if (!programStarter()({folder}, folder))
        ui::prompt().ask(this, messages::setup::trialNoProgram());
}

void SetupWindow::showHelp()
{
    ui::prompt().ask(this, messages::setup::help());
}

void SetupWindow::tellLoadProblem()
{
    const QString message = m_model.loadMessage();
    if (message.isEmpty()) return;
    m_notice->setText(displayText(message));
    m_notice->setVisible(true);
    ui::prompt().ask(this, messages::setup::loadProblem(message));
}

void SetupWindow::save()
{
    commitTyping();
    settleOffer();
    QString error;
    const QString path = QDir::toNativeSeparators(QFileInfo(m_model.filePath()).absoluteFilePath());
    // A slip multiplied by the level factor is asked about once, naming the tasks.
    const QList<int> overlong = m_model.overlongTasks();
    if (!overlong.isEmpty() &&
        ui::prompt().ask(this, messages::setup::overlongTasks(
                                   overlong, m_model.classHour().minutes)) != ui::Answer::Yes)
        return;
    // A file that does not fit the lesson is replaced only when the teacher says so.
    if (m_model.loaded() == SetupModel::Load::Unusable &&
        ui::prompt().ask(this, messages::setup::replaceUnfitFile(path)) != ui::Answer::Yes)
        return;
    if (!m_model.save(&error)) {
        ui::prompt().ask(this, messages::setup::saveFailed(path, error));
        return;
    }
    setWindowModified(false);
    m_notice->setVisible(false);
    ui::prompt().ask(this, messages::setup::saved(path));
    m_leaving = true;
    close();
}

void SetupWindow::cancel()
{
    // Asks first when there are unsaved changes, as every way of closing does.
    close();
}

void SetupWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys the fields leave unused reach the window: Esc is "Отказ", Ctrl+S is "Запис", F1 is
    // "Помощ".
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    if (event->matches(QKeySequence::Save)) {
        save();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        m_undo.undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        m_undo.redo();
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SetupWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo);
        if (undo || redo) {
            // Taken from the field's own history: the window's history has every change.
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (undo) {
                    // What is being typed is a step of its own before it is undone.
                    commitTyping();
                    m_undo.undo();
                } else {
                    m_undo.redo();
                }
            }
            return true;
        }
        // The window's own keys work from every field, a choice that would take them as a
        // search included: Ctrl+S, F1 and Ctrl+Tab (Ctrl+Shift+Tab) to the next (previous) page.
        const bool saveKey = key->matches(QKeySequence::Save);
        const bool helpKey = key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier;
        const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
        const int pageStep = !ctrl                           ? 0
                             : key->key() == Qt::Key_Tab     ? 1
                             : key->key() == Qt::Key_Backtab ? -1
                                                             : 0;
        if (saveKey || helpKey || pageStep != 0) {
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (saveKey) save();
                if (helpKey) showHelp();
                if (pageStep != 0)
                    m_pages->setCurrentIndex(
                        (m_pages->currentIndex() + pageStep + m_pages->count()) % m_pages->count());
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SetupWindow::closeEvent(QCloseEvent *event)
{
    if (m_leaving || !m_model.modified()) {
        event->accept();
        return;
    }
    const ui::Message m =
        m_model.loaded() == SetupModel::Load::Loaded
            ? messages::setup::closeUnsaved()
            : messages::setup::closeUnsavedWithoutFile(QFileInfo(m_model.filePath()).fileName());
    if (ui::prompt().ask(this, m) == ui::Answer::Yes)
        event->accept();
    else
        event->ignore();
}

} // namespace zorvik::setup
