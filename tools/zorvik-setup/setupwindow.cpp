#include "setupwindow.h"

#include "ui/prompt.h"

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
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zorvik::setup {

namespace {

const QString kTitle = QStringLiteral("Зорвик — настройка на урока");

// A label that wraps and whose text can be selected by the mouse but never takes the focus.
QLabel *textLabel(const QString &text = QString())
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A page that scrolls when the screen is small; the scroll area itself is not a Tab stop.
QWidget *scrolled(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

QString displayText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

QString windowTitleFor(const QString &filePath)
{
    return kTitle + QStringLiteral(": ") + QDir::toNativeSeparators(filePath) +
           QStringLiteral("[*]");
}

SetupWindow::SetupWindow(SetupModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setWindowTitle(windowTitleFor(QFileInfo(model.filePath()).absoluteFilePath()));
    // Month and day names (the date's calendar) in Bulgarian.
    setLocale(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));

    auto *layout = new QVBoxLayout(this);

    // The caption as the lesson window will show it, always in view.
    auto *captionBox = new QGroupBox(QStringLiteral("Заглавие на урока"));
    auto *captionLayout = new QVBoxLayout(captionBox);
    m_caption = textLabel();
    m_caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    captionLayout->addWidget(m_caption);
    layout->addWidget(captionBox);

    m_notice = textLabel();
    m_notice->setStyleSheet(QStringLiteral("color: #a00000;"));
    m_notice->setVisible(false);
    layout->addWidget(m_notice);

    m_pages = new QTabWidget;
    m_pages->addTab(scrolled(buildSwitchPage()), QStringLiteral("Превключватели"));
    m_pages->addTab(scrolled(buildTaskPage()), QStringLiteral("Задачи"));
    m_pages->addTab(scrolled(buildReadingPage()), QStringLiteral("Време за четене"));
    m_pages->addTab(scrolled(buildVersionPage()), QStringLiteral("Версия"));
    layout->addWidget(m_pages, 1);

    m_driveWarning = textLabel();
    m_driveWarning->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    layout->addWidget(m_driveWarning);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_save = new QPushButton(QStringLiteral("Запис"));
    m_save->setAccessibleName(m_save->text());
    m_save->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отказ"));
    m_cancel->setAccessibleName(m_cancel->text());
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &SetupWindow::save);
    connect(m_cancel, &QPushButton::clicked, this, &SetupWindow::cancel);

    showSettings();
    resize(900, 720);
}

QSpinBox *SetupWindow::spinBox(const Range &range, const QString &name)
{
    auto *box = new QSpinBox;
    box->setRange(range.minimum, range.maximum);
    box->setAccessibleName(name);
    box->setKeyboardTracking(true);
    connect(box, &QSpinBox::valueChanged, this, &SetupWindow::takeSettings);
    return box;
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
        for (const SwitchInfo &info : lessonSwitches()) {
            if (info.group != g) continue;
            auto *check = new QCheckBox(info.text);
            check->setAccessibleName(info.text);
            m_switches[std::size_t(info.number - 1)] = check;
            boxLayout->addWidget(check);
            connect(check, &QCheckBox::toggled, this, &SetupWindow::takeSettings);
            if (info.number == 31) {
                auto *warning = textLabel(QStringLiteral(
                    "Внимание: текстовете на този урок са записани некодирани, затова "
                    "превключвател 31 трябва да остане изключен."));
                warning->setStyleSheet(QStringLiteral("color: #a00000;"));
                boxLayout->addWidget(warning);
            }
        }
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return page;
}

QWidget *SetupWindow::buildTaskPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *counts = new QGridLayout;
    const QString keepText =
        QStringLiteral("Задачи в каталога (от %1 в урока)").arg(m_model.catalogueSize());
    auto *keepLabel = new QLabel(keepText);
    m_keep = spinBox(kTasksRange, keepText);
    keepLabel->setBuddy(m_keep);
    counts->addWidget(keepLabel, 0, 0);
    counts->addWidget(m_keep, 0, 1);
    const QString offerText = QStringLiteral("От тях в списъка със задачи");
    auto *offerLabel = new QLabel(offerText);
    m_offer = spinBox(kTasksRange, offerText);
    offerLabel->setBuddy(m_offer);
    counts->addWidget(offerLabel, 1, 0);
    counts->addWidget(m_offer, 1, 1);
    m_more = textLabel();
    counts->addWidget(m_more, 2, 0, 1, 3);
    counts->setColumnStretch(2, 1);
    layout->addLayout(counts);

    layout->addWidget(textLabel(
        QStringLiteral("Времената се умножават според нивото: ниво 0 и 1 — × 1, ниво 2 — × 10, "
                       "ниво 3 до 9 — × 1000.")));

    auto *grid = new QGridLayout;
    const QStringList headers = {QStringLiteral("Задача"),
                                 QStringLiteral("Ниво"),
                                 QStringLiteral("Упътване след, s"),
                                 QString(),
                                 QStringLiteral("Време за решаване, s"),
                                 QString()};
    for (int c = 0; c < headers.size(); ++c) {
        auto *header = new QLabel(headers.at(c));
        header->setStyleSheet(QStringLiteral("font-weight: bold;"));
        grid->addWidget(header, 0, c);
    }
    for (int task = 1; task <= m_model.catalogueSize(); ++task) {
        TaskRow row;
        row.name = new QLabel(QStringLiteral("%1. %2").arg(task).arg(m_model.taskTypeName(task)));
        const QString of = QStringLiteral(", задача %1").arg(task);
        row.level = spinBox(kLevelRange, headers.at(1) + of);
        row.delay = spinBox(kSecondsRange, headers.at(2) + of);
        row.delayResult = new QLabel;
        row.limit = spinBox(kSecondsRange, headers.at(4) + of);
        row.limitResult = new QLabel;
        grid->addWidget(row.name, task, 0);
        grid->addWidget(row.level, task, 1);
        grid->addWidget(row.delay, task, 2);
        grid->addWidget(row.delayResult, task, 3);
        grid->addWidget(row.limit, task, 4);
        grid->addWidget(row.limitResult, task, 5);
        m_tasks.push_back(row);
    }
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget *SetupWindow::buildReadingPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(
        QStringLiteral("Времето за четене на точка е (брой знаци на текста × коефициент) / 100 "
                       "+ 2 секунди.")));

    auto *all = new QHBoxLayout;
    const QString allText = QStringLiteral("Коефициент за всички точки");
    auto *allLabel = new QLabel(allText);
    m_allFactors = new QSpinBox;
    m_allFactors->setRange(kSecondsRange.minimum, kSecondsRange.maximum);
    m_allFactors->setValue(kDefaultFactor);
    m_allFactors->setAccessibleName(allText);
    allLabel->setBuddy(m_allFactors);
    m_applyAll = new QPushButton(QStringLiteral("Приложи за всички точки"));
    m_applyAll->setAccessibleName(m_applyAll->text());
    all->addWidget(allLabel);
    all->addWidget(m_allFactors);
    all->addWidget(m_applyAll);
    all->addStretch(1);
    layout->addLayout(all);
    connect(m_applyAll, &QPushButton::clicked, this, [this] {
        for (const PlanRow &row : m_plan)
            row.factor->setValue(m_allFactors->value());
    });

    auto *grid = new QGridLayout;
    const QStringList headers = {QStringLiteral("Точка от плана"), QStringLiteral("Коефициент"),
                                 QStringLiteral("Време за четене")};
    for (int c = 0; c < headers.size(); ++c) {
        auto *header = new QLabel(headers.at(c));
        header->setStyleSheet(QStringLiteral("font-weight: bold;"));
        grid->addWidget(header, 0, c);
    }
    for (int entry = 1; entry <= m_model.planCount(); ++entry) {
        PlanRow row;
        auto *name = textLabel(m_model.planEntry(entry).trimmed());
        row.factor =
            spinBox(kSecondsRange, headers.at(1) + QStringLiteral(", точка %1").arg(entry));
        row.result = new QLabel;
        grid->addWidget(name, entry, 0);
        grid->addWidget(row.factor, entry, 1, Qt::AlignTop);
        grid->addWidget(row.result, entry, 2, Qt::AlignTop);
        m_plan.push_back(row);
    }
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget *SetupWindow::buildVersionPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    const QString versionText = QStringLiteral("Версия × 100 (150 е версия 1.5)");
    auto *versionLabel = new QLabel(versionText);
    m_version = spinBox(kVersionRange, versionText);
    versionLabel->setBuddy(m_version);
    grid->addWidget(versionLabel, 0, 0);
    grid->addWidget(m_version, 0, 1);

    const QString dateText = QStringLiteral("Дата на версията");
    auto *dateLabel = new QLabel(dateText);
    m_date = new QDateEdit;
    m_date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_date->setDateRange(kFirstDate, kLastDate);
    m_date->setCalendarPopup(true);
    m_date->setAccessibleName(dateText);
    dateLabel->setBuddy(m_date);
    connect(m_date, &QDateEdit::dateChanged, this, &SetupWindow::takeSettings);
    grid->addWidget(dateLabel, 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    m_versionShown = textLabel();
    layout->addWidget(m_versionShown);
    layout->addStretch(1);
    return page;
}

QCheckBox *SetupWindow::switchBox(int number) const
{
    return number >= 1 && number <= kEntries ? m_switches[std::size_t(number - 1)] : nullptr;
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
        m_tasks[k].level->setValue(s.levels[k]);
        m_tasks[k].delay->setValue(s.delays[k]);
        m_tasks[k].limit->setValue(s.limits[k]);
    }
    for (std::size_t k = 0; k < m_plan.size(); ++k)
        m_plan[k].factor->setValue(s.factors[k]);
    m_version->setValue(s.version);
    m_date->setDate(QDate(s.date / 10000, s.date / 100 % 100, s.date % 100));
    m_showing = false;
    showResults();
}

void SetupWindow::takeSettings()
{
    if (m_showing) return;
    Settings s = m_model.settings();
    for (int k = 0; k < kEntries; ++k) {
        if (m_switches[std::size_t(k)]) s.switches[k] = m_switches[std::size_t(k)]->isChecked();
    }
    s.keep = m_keep->value();
    // The list cannot offer more tasks than the catalogue keeps.
    {
        const QSignalBlocker block(m_offer);
        m_offer->setMaximum(s.keep);
    }
    s.offer = m_offer->value();
    for (std::size_t k = 0; k < m_tasks.size(); ++k) {
        s.levels[k] = std::int16_t(m_tasks[k].level->value());
        s.delays[k] = std::int16_t(m_tasks[k].delay->value());
        s.limits[k] = std::int16_t(m_tasks[k].limit->value());
    }
    for (std::size_t k = 0; k < m_plan.size(); ++k)
        s.factors[k] = std::int16_t(m_plan[k].factor->value());
    s.version = m_version->value();
    s.date = dateNumber(m_date->date());
    m_model.setSettings(s);
    showResults();
}

void SetupWindow::showResults()
{
    m_caption->setText(m_model.caption());

    const int kept = m_model.keptTasks();
    m_more->setText(QStringLiteral("Урокът ще пази %1 задачи и ще предлага %2 от тях в списъка; "
                                   "менюто със задачите извън списъка ще се казва „%3“.")
                        .arg(kept)
                        .arg(m_model.offeredTasks())
                        .arg(m_model.moreCaption()));
    for (std::size_t k = 0; k < m_tasks.size(); ++k) {
        const int task = int(k) + 1;
        const bool shown = task <= kept;
        const TaskRow &row = m_tasks[k];
        for (QWidget *w :
             {static_cast<QWidget *>(row.name), static_cast<QWidget *>(row.level),
              static_cast<QWidget *>(row.delay), static_cast<QWidget *>(row.delayResult),
              static_cast<QWidget *>(row.limit), static_cast<QWidget *>(row.limitResult)})
            w->setVisible(shown);
        row.delayResult->setText(QStringLiteral("→ ") + durationText(m_model.effectiveDelay(task)));
        row.limitResult->setText(QStringLiteral("→ ") + durationText(m_model.effectiveLimit(task)));
    }
    for (std::size_t k = 0; k < m_plan.size(); ++k) {
        const int entry = int(k) + 1;
        m_plan[k].result->setText(QStringLiteral("%1 (текст от %2 знака)")
                                      .arg(durationText(m_model.readingSeconds(entry)))
                                      .arg(m_model.planTextLength(entry)));
    }
    m_versionShown->setText(QStringLiteral("В заглавието ще стои „Версия %1 от %2“.")
                                .arg(m_model.versionText(), m_model.dateText()));

    const QString warning = m_model.driveWarning();
    m_driveWarning->setText(warning);
    m_driveWarning->setVisible(!warning.isEmpty());
    setWindowModified(m_model.modified());
}

void SetupWindow::tellLoadProblem()
{
    const QString message = m_model.loadMessage();
    m_notice->setText(displayText(message));
    m_notice->setVisible(!message.isEmpty());
    if (message.isEmpty()) return;
    ui::Message m;
    m.title = kTitle;
    m.text = message;
    m.icon = ui::Icon::Critical;
    ui::prompt().ask(this, m);
}

void SetupWindow::save()
{
    QString error;
    if (!m_model.save(&error)) {
        ui::Message m;
        m.title = kTitle;
        m.text = QStringLiteral("Файлът %1 не може да бъде записан (%2).\r\nПредишният файл "
                                "остава такъв, какъвто беше.")
                     .arg(QDir::toNativeSeparators(m_model.filePath()), error);
        m.icon = ui::Icon::Critical;
        ui::prompt().ask(this, m);
        return;
    }
    setWindowModified(false);
    m_leaving = true;
    close();
}

void SetupWindow::cancel()
{
    m_leaving = true;
    close();
}

void SetupWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys the fields leave unused reach the window: Esc is "Отказ", Ctrl+S is "Запис".
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    if (event->matches(QKeySequence::Save)) {
        save();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SetupWindow::closeEvent(QCloseEvent *event)
{
    if (m_leaving || !m_model.modified()) {
        event->accept();
        return;
    }
    ui::Message m;
    m.title = kTitle;
    m.text = QStringLiteral("Настройките са променени, но не са записани.\r\nДа се затвори ли "
                            "прозорецът без запис?");
    m.buttons = ui::Buttons::YesNo;
    m.defaultButton = 2;
    if (ui::prompt().ask(this, m) == ui::Answer::Yes)
        event->accept();
    else
        event->ignore();
}

} // namespace zorvik::setup
