#include "setupmodel.h"

#include "config/messages.h"
#include "config/reader.h"
#include "ui/numtext.h"

#include <QDir>

namespace zorvik::setup {

const QStringList &switchGroups()
{
    static const QStringList groups = {
        QStringLiteral("План и четене"),
        QStringLiteral("Задачи и речник"),
        QStringLiteral("Менюта"),
        QStringLiteral("Изглед"),
    };
    return groups;
}

const std::vector<SwitchInfo> &lessonSwitches()
{
    using content::Switch;
    // The order and the groups of the window; the words are the lesson's own meanings.
    static const std::pair<Switch, int> shown[] = {
        {Switch::Plan, 0},
        {Switch::ReadingTape, 0},
        {Switch::TasksFromStart, 0},
        {Switch::PlanStaysEnabled, 0},
        {Switch::ResumeReadingTime, 0},
        {Switch::TaskList, 1},
        {Switch::TaskClock, 1},
        {Switch::Dictionary, 1},
        {Switch::Guidance, 1},
        {Switch::Solutions, 1},
        {Switch::LevelView, 1},
        {Switch::SaveAnswerOnly, 1},
        {Switch::ExitReport, 1},
        {Switch::MoreTasksMenu, 1},
        {Switch::SaveStatementAndAnswer, 1},
        {Switch::AskHardTask, 1},
        {Switch::TypeView, 1},
        {Switch::ExtraMaterial, 2},
        {Switch::PlanTape, 2},
        {Switch::InfoEntries4And6, 2},
        {Switch::InfoEntries5And7, 2},
        {Switch::InfoEntries6And8, 2},
        {Switch::InfoEntries7And9, 2},
        {Switch::FocusMenu, 2},
        {Switch::AppearanceMenu, 3},
        {Switch::ScrambledTexts, 3},
    };
    static const std::vector<SwitchInfo> switches = [] {
        std::vector<SwitchInfo> out;
        for (const auto &[which, group] : shown) {
            const int n = content::switchNumber(which);
            out.push_back(
                {n, QStringLiteral("%1. %2").arg(n).arg(content::switchMeaning(which)), group});
        }
        return out;
    }();
    return switches;
}

SetupModel::SetupModel(content::LessonState lesson) : m_lesson(std::move(lesson))
{
    m_settings = defaults(QDate::currentDate());
    m_saved = m_settings;
    refresh();
}

Settings SetupModel::defaults(const QDate &today)
{
    Settings s;
    s.offer = s.keep;
    s.date = dateNumber(today);
    return s;
}

SetupModel::Load SetupModel::open(const QString &folder, const QDate &today)
{
    m_folder = folder;
    m_drive = ui::driveTypeOf(folder);
    m_loadMessage.clear();
    m_settings = defaults(today);
    Load result = Load::NoFile;
    const QString path = filePath();
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        const FileRead file = readRegularFile(path, config::kFileSize + 1);
        QString why;
        std::optional<Settings> exact;
        if (!file.ok)
            why = file.error;
        else
            exact = exactSettings(file.bytes, QDir::toNativeSeparators(path), &why, file.size);
        if (exact && exact->name != kLessonName) {
            why = QStringLiteral("файлът е за урок „%1“, а този урок се казва „%2“")
                      .arg(exact->name, kLessonName);
            exact.reset();
        }
        if (exact &&
            !QDate(exact->date / 10000, exact->date / 100 % 100, exact->date % 100).isValid()) {
            why = QStringLiteral("датата на версията %1 не е дата").arg(exact->date);
            exact.reset();
        }
        if (exact && exact->date < dateNumber(kFirstDate)) {
            why = QStringLiteral("датата на версията %1 е преди %2")
                      .arg(exact->date)
                      .arg(dateNumber(kFirstDate));
            exact.reset();
        }
        if (exact) {
            m_settings = *exact;
            result = Load::Loaded;
        } else {
            m_loadMessage = QStringLiteral("Файлът %1 не може да се използва: %2.\r\n\r\n"
                                           "Прозорецът започва с началните стойности. Файлът "
                                           "остава непроменен, докато не натиснете „Запис“.")
                                .arg(QDir::toNativeSeparators(path), why);
            result = Load::Unusable;
        }
    }
    m_saved = m_settings;
    refresh();
    return result;
}

QString SetupModel::filePath() const
{
    return QDir(m_folder).filePath(kLessonName + QStringLiteral(".ZFG"));
}

void SetupModel::setSettings(const Settings &settings)
{
    m_settings = settings;
    refresh();
}

QByteArray SetupModel::fileBytes() const
{
    return settingsFileBytes(m_settings);
}

bool SetupModel::save(QString *error)
{
    if (!writeSettingsFile(filePath(), m_settings, error)) return false;
    m_saved = m_settings;
    return true;
}

void SetupModel::refresh()
{
    // The lesson's reader applied to the bytes the window would write, under the lesson's
    // name, so that the previews follow the lesson's own rules and texts.
    Settings named = m_settings;
    named.name = m_lesson.lessonName();
    m_applied = m_lesson;
    const config::ConfigOutcome outcome =
        config::applyConfiguration(settingsFileBytes(named), m_applied);
    m_moreCaption = outcome.moreCaption;
    m_offered = int(outcome.offeredLabels.size());
}

int SetupModel::keptTasks() const
{
    return std::max(0, m_applied.catalogueSize());
}

int SetupModel::offeredTasks() const
{
    return m_offered;
}

QString SetupModel::moreCaption() const
{
    return m_moreCaption;
}

QString SetupModel::taskTypeName(int task) const
{
    return m_lesson.taskTypeName(task);
}

int SetupModel::levelFactor(int level)
{
    return content::LessonState::levelFactor(level);
}

int SetupModel::effectiveDelay(int task) const
{
    const std::size_t k = std::size_t(task - 1);
    return m_settings.delays[k] * levelFactor(m_settings.levels[k] % 10);
}

int SetupModel::effectiveLimit(int task) const
{
    const std::size_t k = std::size_t(task - 1);
    return m_settings.limits[k] * levelFactor(m_settings.levels[k] % 10);
}

QString SetupModel::planEntry(int entry) const
{
    // The plan list shows an entry without its four-character sort code ("001 ").
    return content::item(m_lesson.planZorvik, entry).mid(4);
}

int SetupModel::planTextLength(int entry) const
{
    return int(content::item(m_lesson.podtochki, entry).size());
}

int SetupModel::readingSeconds(int entry) const
{
    return int(m_applied.readingTime(entry));
}

QString SetupModel::versionText() const
{
    return ui::versionText(ui::leadingNumber(m_applied.versionText()));
}

QString SetupModel::dateText() const
{
    return m_applied.versionDate();
}

QString SetupModel::caption() const
{
    return config::lessonCaption(m_applied);
}

QString SetupModel::driveWarning() const
{
    if (ui::writableDrive(m_drive)) return QString();
    QStringList on;
    for (const int n : kSavingSwitches) {
        if (m_settings.switches[std::size_t(n - 1)]) on << QString::number(n);
    }
    if (on.isEmpty()) return QString();
    QString where;
    switch (m_drive) {
    case ui::DriveNetwork:
        where = QStringLiteral("на мрежово устройство");
        break;
    case ui::DriveCdRom:
        where = QStringLiteral("на компактдиск");
        break;
    case ui::DriveRamDisk:
        where = QStringLiteral("на RAM диск");
        break;
    default:
        where = QStringLiteral("на устройство, чийто вид не може да се определи");
        break;
    }
    return QStringLiteral("Внимание: папката на урока е %1. Там урокът не записва файлове, "
                          "затова включените превключватели за запис (%2) няма да действат. "
                          "Сложете урока на твърдия диск или на флашка.")
        .arg(where, on.join(QStringLiteral(", ")));
}

QString durationText(int seconds)
{
    if (seconds < 120) return QStringLiteral("%1 s").arg(seconds);
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    const int rest = seconds % 60;
    QString text = QStringLiteral("%1 s = ").arg(seconds);
    if (hours > 0) text += QStringLiteral("%1 ч ").arg(hours);
    if (minutes > 0 || hours == 0) text += QStringLiteral("%1 мин ").arg(minutes);
    if (rest > 0) text += QStringLiteral("%1 s").arg(rest);
    return text.trimmed();
}

} // namespace zorvik::setup
