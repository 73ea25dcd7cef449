/*
 * Models one lesson's configuration file for the setup window and the command-line writer. It
 * keeps the lesson as read (m_lesson), the settings being edited (m_settings), the settings last
 * opened or saved (m_saved) and a copy of the lesson with the edited settings applied (m_applied).
 * Defaults are built from the lesson itself by classLesson, and presets and page resets start from
 * them. open reads the folder's file, keeping values that only do not fit this lesson, and each
 * method that replaces m_settings then calls refresh, so that task counts, times, captions and the
 * time budget follow the lesson's own rules. save writes the file in place and writeTrialFolder
 * writes a temporary copy of the lesson to run.
 */
#include "setupmodel.h"

#include "config/messages.h"
#include "config/reader.h"
#include "content/setupmessages.h"
#include "core/numtext.h"
#include "tasks/taskrules.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

namespace zorvik::setup {

// Group titles in the order of content::SwitchGroup, built once on the first call; a SwitchInfo's
// group number is an index into this list.
const QStringList &switchGroups()
{
    static const QStringList groups = [] {
        QStringList titles;
        for (std::size_t g = 0; g < content::kSwitchGroupTitles.size(); ++g)
            titles << content::switchGroupTitle(content::SwitchGroup(g));
        return titles;
    }();
    return groups;
}

// One entry per row of content::kSwitches, built once, with the switch number, the shown title
// (meaning followed by the number in brackets), the group and the help text; classLesson and the
// Switches page reset go through this list only.
const std::vector<SwitchInfo> &lessonSwitches()
{
    static const std::vector<SwitchInfo> switches = [] {
        std::vector<SwitchInfo> out;
        for (const content::SwitchRow &row : content::kSwitches) {
            const int n = content::switchNumber(row.which);
            out.push_back({n, QStringLiteral("%1 (%2)").arg(QString::fromUtf16(row.meaning)).arg(n),
                           int(row.group), QString::fromUtf16(row.help)});
        }
        return out;
    }();
    return switches;
}

// Shown names and descriptions of the four presets; each description is shown to the teacher and
// has to agree with what presetSettings sets for that Preset.
const std::vector<PresetInfo> &presets()
{
    static const std::vector<PresetInfo> list = {
        {Preset::ClassLesson, QStringLiteral("Урок в клас"),
         QStringLiteral("План, четене, задачи, речник, упътване и решения; нищо не се "
                        "записва.")},
        {Preset::OwnWork, QStringLiteral("Самостоятелна работа"),
         QStringLiteral("Като „Урок в клас“, и учениците записват отговорите си; при изход "
                        "урокът пише отчет с отговорите.")},
        {Preset::Test, QStringLiteral("Контролна"),
         QStringLiteral("Без упътване, без решения (освен на задача 1, която урокът показва "
                        "винаги), без речник; отговорите се записват и има отчет.")},
        {Preset::AllOff, QStringLiteral("Всичко изключено"),
         QStringLiteral("Всички превключватели са изключени: урокът е заключен.")},
    };
    return list;
}

// defaults reads m_lesson, so the lesson is moved in first; m_saved starts equal to the defaults,
// and refresh fills m_applied before any getter uses it.
SetupModel::SetupModel(content::LessonState lesson) : m_lesson(std::move(lesson))
{
    m_settings = defaults(QDate::currentDate());
    m_saved = m_settings;
    refresh();
}

// The class-lesson settings that every default starts from: name and version from the lesson, each
// listed switch on except saving and scrambled texts, tasks up to the last with a statement, and
// the lesson's levels with its recommended times.
Settings SetupModel::classLesson() const
{
    Settings s = optionDefaults();
    s.name = m_lesson.lessonName();
    s.version = lessonVersion();
    // Everything the lesson reads, but saving and the scrambled texts.
    for (const SwitchInfo &info : lessonSwitches())
        s.switches[std::size_t(info.number - 1)] = true;
    for (const content::Switch saving : kSavingSwitches)
        s.setSwitch(saving, false);
    s.setSwitch(content::Switch::ScrambledTexts, false);
    // The tasks the lesson has (those with a statement), kept; offered as many as the lesson
    // offers. The "+ M задачи" menu only where some kept tasks are left outside the list.
    int last = 0;
    // keep becomes the highest task number with a statement, not a count: with statements on tasks
    // 1, 2 and 4 of five, keep is 4 and empty task 3 lies inside it.
    for (int task = 1; task <= std::min(catalogueSize(), kEntries); ++task) {
        if (hasStatement(task)) last = task;
    }
    s.keep = last;
    const int lessonOffers = m_lesson.offeredCount();
    // A lesson offering 0 or fewer offers every kept task, otherwise its count but never more than
    // keep: with keep 6, an offer of 4 gives offer 4 and the more-tasks menu on, and an offer of 8
    // gives offer 6 and the menu off.
    s.offer = lessonOffers > 0 ? std::min(lessonOffers, last) : last;
    s.setSwitch(content::Switch::MoreTasksMenu, s.offer < s.keep);
    // Each task at the level the lesson gives it, with the times it recommends.
    for (int task = 1; task <= std::min(catalogueSize(), kEntries); ++task) {
        // Levels are clamped to 0..kMaxLevel to fit the int16 field; they must be set before
        // withAllRecommendedTimes, which divides the recommended times by each task's level
        // factor.
        const double level = ui::leadingNumber(content::item(m_lesson.wremena[4], task));
        s.levels[std::size_t(task - 1)] = std::int16_t(std::clamp(int(level), 0, kMaxLevel));
    }
    return withAllRecommendedTimes(s);
}

// Gives the version the file stores, in hundredths of the caption's number.
std::int32_t SetupModel::lessonVersion() const
{
    // The lesson keeps its version as the caption's number times 100 ("96"); a version written
    // with a decimal point or comma ("0.96") is the caption's number itself.
    QString text = m_lesson.versionText().trimmed();
    // Comma and point are treated alike: "0,96" and "0.96" both give 96, plain "96" gives 96, and
    // "1.5" gives 150.
    text.replace(u',', u'.');
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Text that is no number, or a number of zero or below, falls back to kDefaultVersion.
    if (!ok || number <= 0) return kDefaultVersion;
    const double hundredths = text.contains(u'.') ? number * 100.0 : number;
    // Rounded to the nearest whole and held between 1 and kVersionRange.maximum, so "0.964" gives
    // 96.
    return std::int32_t(std::clamp(std::llround(hundredths), 1LL, qint64(kVersionRange.maximum)));
}

// Class-lesson settings dated by dateNumber, in the year*10000 + month*100 + day form that open
// takes apart again.
Settings SetupModel::defaults(const QDate &today) const
{
    Settings s = classLesson();
    s.date = dateNumber(today);
    return s;
}

// A preset changes only switches on top of the class lesson; the name, version and date currently
// edited are carried over, so choosing a preset never changes them.
Settings SetupModel::presetSettings(Preset preset) const
{
    using content::Switch;
    Settings s = classLesson();
    auto saving = [&s] {
        for (const Switch which : kSavingSwitches)
            s.setSwitch(which, true);
    };
    switch (preset) {
    case Preset::ClassLesson:
        break;
    case Preset::OwnWork:
        saving();
        break;
    case Preset::Test:
        saving();
        for (const Switch help : {Switch::Dictionary, Switch::Guidance, Switch::Solutions})
            s.setSwitch(help, false);
        break;
    case Preset::AllOff:
        // All switches are cleared, including those the window does not list.
        s.switches.fill(false);
        break;
    }
    s.name = m_settings.name;
    s.version = m_settings.version;
    s.date = m_settings.date;
    return s;
}

// The lesson's recommended limit in tenths of a second, rounded; a negative recommendation counts
// as 0, meaning none.
qint64 SetupModel::recommendedLimitTenths(int task) const
{
    return std::llround(std::max(0.0, m_lesson.recommendedLimit(task)) * 10.0);
}

qint64 SetupModel::recommendedDelayTenths(int task) const
{
    return std::llround(std::max(0.0, m_lesson.recommendedDelay(task)) * 10.0);
}

// A task has a recommendation when either time rounds to at least one tenth.
bool SetupModel::hasRecommendation(int task) const
{
    return recommendedLimitTenths(task) > 0 || recommendedDelayTenths(task) > 0;
}

// Tasks outside 1..kEntries or with no recommendation come back unchanged, and a time the lesson
// does not recommend keeps its current value.
Settings SetupModel::withRecommendedTimes(Settings settings, int task) const
{
    if (task < 1 || task > kEntries || !hasRecommendation(task)) return settings;
    const std::size_t k = std::size_t(task - 1);
    const int factor = levelFactor(settings.levels[k]);
    // The file keeps whole seconds before the level factor: the nearest it can hold, never 0
    // for a time the lesson recommends.
    auto stored = [factor](qint64 tenths) {
        if (tenths <= 0) return std::int16_t(0);
        // The stored value is seconds divided by the level factor, rounded and kept between 1 and
        // kMaxSeconds: 95 tenths at factor 2 give 4.75, stored as 5, and 3 tenths at factor 2 give
        // 0.15, raised to 1.
        const qint64 seconds = std::llround(double(tenths) / 10.0 / factor);
        return std::int16_t(std::clamp<qint64>(seconds, 1, kMaxSeconds));
    };
    if (recommendedLimitTenths(task) > 0) settings.limits[k] = stored(recommendedLimitTenths(task));
    if (recommendedDelayTenths(task) > 0) settings.delays[k] = stored(recommendedDelayTenths(task));
    return settings;
}

// Applies the recommended times to each task from 1 up to the smaller of the catalogue size and
// kEntries.
Settings SetupModel::withAllRecommendedTimes(Settings settings) const
{
    for (int task = 1; task <= std::min(catalogueSize(), kEntries); ++task)
        settings = withRecommendedTimes(settings, task);
    return settings;
}

// Resets one page to the defaults of the date given to open, keeping every other value being
// edited; on the Tasks page keep, offer, levels and both times are reset together, since the
// stored times depend on the levels.
Settings SetupModel::pageDefaults(Page page) const
{
    const Settings d = defaults(m_today);
    Settings s = m_settings;
    switch (page) {
    case Page::Switches:
        // Only the switches the window shows; the others keep what the file has.
        for (const SwitchInfo &info : lessonSwitches())
            s.switches[std::size_t(info.number - 1)] = d.switches[std::size_t(info.number - 1)];
        break;
    case Page::Tasks:
        s.keep = d.keep;
        s.offer = d.offer;
        s.levels = d.levels;
        s.delays = d.delays;
        s.limits = d.limits;
        break;
    case Page::Reading:
        s.factors = d.factors;
        break;
    case Page::Version:
        s.version = d.version;
        s.date = d.date;
        break;
    }
    return s;
}

// NoFile leaves the defaults. Loaded takes the file as it stands. Unusable either keeps the values
// of a file that only does not fit (another lesson's name, an impossible or too early date) or
// keeps the defaults, each with a message. m_saved then follows the result in each case.
SetupModel::Load SetupModel::open(const QString &folder, const QDate &today)
{
    m_folder = folder;
    m_today = today;
    // Kept for driveWarning.
    m_drive = ui::driveTypeOf(folder);
    m_loadMessage.clear();
    m_settings = defaults(today);
    m_settings.name = m_lesson.lessonName();
    // The file the lesson itself would read: "kavri4.zfg" stands for KAVRI4.ZFG.
    m_filePath = config::findConfigFile(folder, m_lesson.lessonName() + QStringLiteral(".ZFG"));
    Load result = Load::NoFile;
    const QString path = filePath();
    const QFileInfo info(path);
    // A link pointing nowhere fails exists() but still enters this branch, so it is reported
    // instead of being taken for no file.
    if (info.exists() || info.isSymLink()) {
        // Reading at most one byte past the expected size lets exactSettings tell an overlong file
        // from a correct one.
        const FileRead file = readRegularFile(path, config::kFileSize + 1);
        QString why;
        std::optional<Settings> exact;
        if (!file.ok)
            why = file.error;
        else
            exact = exactSettings(file.bytes, QDir::toNativeSeparators(path), &why, file.size);
        // A file that only does not fit this lesson (another lesson's name, a date that is no
        // date) keeps its values in the window: what the teacher typed is never thrown away.
        std::optional<Settings> kept;
        // The name is checked first and the date after, so a file with another lesson's name and a
        // bad date gets both reasons joined.
        if (exact && exact->name != m_lesson.lessonName()) {
            why = messages::setup::otherLessonReason(exact->name, m_lesson.lessonName());
            kept = exact;
            exact.reset();
        }
        const Settings *dated = exact ? &*exact : kept ? &*kept : nullptr;
        if (dated &&
            !QDate(dated->date / 10000, dated->date / 100 % 100, dated->date % 100).isValid()) {
            why =
                messages::setup::joinReasons(why, messages::setup::dateNotDateReason(dated->date));
            kept = *dated;
            exact.reset();
        } else if (dated && dated->date < dateNumber(kFirstDate)) {
            why = messages::setup::joinReasons(
                why, messages::setup::dateTooEarlyReason(dated->date, dateNumber(kFirstDate)));
            kept = *dated;
            exact.reset();
        }
        if (exact) {
            m_settings = *exact;
            result = Load::Loaded;
        } else if (kept) {
            m_settings = *kept;
            // The name becomes this lesson's and a bad date becomes today's, so that saving these
            // values writes a file that passes the checks above.
            m_settings.name = m_lesson.lessonName();
            const QDate date(kept->date / 10000, kept->date / 100 % 100, kept->date % 100);
            if (!date.isValid() || kept->date < dateNumber(kFirstDate))
                m_settings.date = dateNumber(today);
            m_loadMessage = messages::setup::fileUnfit(QDir::toNativeSeparators(path), why,
                                                       m_lesson.lessonName());
            result = Load::Unusable;
        } else {
            // Unreadable or malformed file: the defaults stay and the message gives the reason.
            m_loadMessage = messages::setup::fileUnusable(QDir::toNativeSeparators(path), why);
            result = Load::Unusable;
        }
    }
    m_load = result;
    // Only a file taken whole counts as usable until save writes one.
    m_fileUsable = result == Load::Loaded;
    m_saved = m_settings;
    refresh();
    return result;
}

// Replaces the edited settings and applies them to the lesson again, so each preview getter
// reflects them.
void SetupModel::setSettings(const Settings &settings)
{
    m_settings = settings;
    refresh();
}

// The bytes that save would write for the current settings.
QByteArray SetupModel::fileBytes() const
{
    return config::encodeConfiguration(m_settings);
}

// On failure the model is left as it was with the reason in *error; on success the saved copy and
// load state follow, so a file that was unusable becomes Loaded.
bool SetupModel::save(QString *error)
{
    if (!writeSettingsFile(filePath(), m_settings, error)) return false;
    m_saved = m_settings;
    m_fileUsable = true;
    m_load = Load::Loaded;
    return true;
}

// Returns the path of a new temporary folder holding the lesson's files (when the folder holds its
// own lesson) and a configuration file of the current settings, or an empty string with *error
// set.
QString SetupModel::writeTrialFolder(QString *error) const
{
    QTemporaryDir temporary(
        QDir(QDir::tempPath()).filePath(QString(kTrialFolderPrefix) + QStringLiteral("XXXXXX")));
    if (!temporary.isValid()) {
        if (error) *error = temporary.errorString();
        return QString();
    }
    const QString trial = temporary.path();
    // The lesson's own files, when the folder holds its own lesson; never the folder's
    // configuration file, nor what the lesson wrote there (files of the folder's top level
    // that are not part of the lesson's description are left out, but for its description).
    if (!m_folder.isEmpty() && content::holdsLesson(m_folder)) {
        const QDir source(m_folder);
        const QString ownFile = QFileInfo(m_filePath).absoluteFilePath();
        QDirIterator it(m_folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = source.relativeFilePath(path);
            // The folder's own configuration file is compared by absolute path and skipped; the
            // trial gets a new one below.
            if (QFileInfo(path).absoluteFilePath() == ownFile) continue;
            // Files in subfolders are always copied, and top-level files only when they end in
            // ".json" (case-sensitive): texts/1.txt and lesson.json are copied, a top-level
            // notes.txt is not.
            if (!relative.contains(u'/') && !relative.endsWith(QStringLiteral(".json"))) continue;
            const QString target = QDir(trial).filePath(relative);
            // The first file that cannot be copied stops the copy, and the QTemporaryDir removes
            // the partial folder as it goes out of scope, since auto-remove is still on.
            if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(path, target)) {
                if (error) *error = messages::setup::trialFileNotCopied(relative);
                return QString();
            }
        }
    }
    // The file is written under the lesson's name whatever name the edited settings carry, so the
    // lesson in the trial folder finds it.
    Settings named = m_settings;
    named.name = m_lesson.lessonName();
    QString why;
    if (!writeSettingsFile(QDir(trial).filePath(m_lesson.lessonName() + QStringLiteral(".ZFG")),
                           named, &why)) {
        if (error) *error = why;
        return QString();
    }
    temporary.setAutoRemove(false); // the lesson runs from it after the window is gone
    return trial;
}

void SetupModel::refresh()
{
    // The lesson's own reader applies the settings, under the lesson's name, so that the
    // previews follow the lesson's own rules and texts.
    Settings named = m_settings;
    named.name = m_lesson.lessonName();
    // m_applied is rebuilt from an untouched copy of m_lesson each time, so settings applied
    // earlier leave no trace; the offered count and the more-tasks caption are cached from the
    // outcome.
    m_applied = m_lesson;
    const config::ConfigOutcome outcome = config::applyConfiguration(named, m_applied);
    m_moreCaption = outcome.moreCaption;
    m_offered = int(outcome.offeredLabels.size());
}

int SetupModel::keptTasks() const
{
    // Tasks kept are the catalogue left after applying the settings, never below 0.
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

QString SetupModel::taskLabel(int task) const
{
    return content::item(m_lesson.uslowieL[0], task).trimmed();
}

QString SetupModel::statementStart(int task) const
{
    // The first words, up to about 40 characters, as a teacher recognises the task.
    const QStringList words =
        tasks::taskStatement(m_lesson, task).simplified().split(u' ', Qt::SkipEmptyParts);
    QString start;
    for (const QString &word : words) {
        if (!start.isEmpty() && start.size() + word.size() > 40)
            return start + QStringLiteral(" …");
        start += (start.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return start;
}

// Distinct levels the lesson gives its tasks, sorted ascending.
QList<int> SetupModel::lessonLevels() const
{
    QList<int> levels;
    for (int task = 1; task <= std::min(catalogueSize(), kEntries); ++task) {
        const int level = std::clamp(
            int(ui::leadingNumber(content::item(m_lesson.wremena[4], task))), 0, kMaxLevel);
        if (!levels.contains(level)) levels << level;
    }
    // With no task to look at (catalogue size or kEntries of 0) the list holds kDefaultLevel
    // alone.
    if (levels.isEmpty()) levels << kDefaultLevel;
    std::sort(levels.begin(), levels.end());
    return levels;
}

int SetupModel::levelFactor(int level)
{
    return content::LessonState::levelFactor(level);
}

bool SetupModel::hasStatement(int task) const
{
    return !tasks::taskStatement(m_lesson, task).trimmed().isEmpty();
}

int SetupModel::tasksWithStatement() const
{
    int count = 0;
    for (int task = 1; task <= catalogueSize(); ++task)
        count += hasStatement(task) ? 1 : 0;
    return count;
}

bool SetupModel::scrambledTexts() const
{
    // A scrambled lesson keeps the guidance of each task in line 1 (line 0 in a plain one).
    for (int task = 1; task <= catalogueSize(); ++task) {
        if (!content::item(tasks::taskLines(m_lesson, task), 1).isEmpty()) return true;
    }
    return false;
}

qint64 SetupModel::limitTenths(int task) const
{
    // Read from m_applied, so the times reflect the current settings rather than the lesson's
    // recommendations.
    return tasks::taskLimitTenths(m_applied, task);
}

qint64 SetupModel::delayTenths(int task) const
{
    return tasks::taskDelayTenths(m_applied, task);
}

qint64 SetupModel::guidanceMomentTenths(int task) const
{
    return tasks::guidanceMomentTenths(delayTenths(task));
}

bool SetupModel::guidanceComes(int task) const
{
    // A guidance moment equal to the limit counts as not coming.
    return m_applied.switchOn(content::Switch::Guidance) &&
           guidanceMomentTenths(task) < limitTenths(task);
}

qint64 SetupModel::offeredTimeTenths() const
{
    qint64 sum = 0;
    // The limits of tasks 1 to offeredTasks(), summed in tenths.
    for (int task = 1; task <= offeredTasks(); ++task)
        sum += limitTenths(task);
    return sum;
}

const std::vector<ClassHour> &classHours()
{
    // Choices of 40 or 45 minutes, as one lesson hour or two.
    static const std::vector<ClassHour> hours = {{40, 1}, {45, 1}, {40, 2}, {45, 2}};
    return hours;
}

QString classHourText(const ClassHour &hour)
{
    // {45, 1} gives "45 мин" and {40, 2} gives "2 × 40 мин".
    return hour.hours == 1 ? QStringLiteral("%1 мин").arg(hour.minutes)
                           : QStringLiteral("%1 × %2 мин").arg(hour.hours).arg(hour.minutes);
}

namespace {
// Whole minutes for the budget line, a started minute counting.
qint64 minutesOf(qint64 tenths)
{
    // Rounded up: 1 tenth gives 1 minute, 600 gives 1 and 601 gives 2.
    return (tenths + 599) / 600;
}
} // namespace

bool SetupModel::budgetFits() const
{
    // Reading seconds are turned into tenths so both parts add in one unit, and the total is
    // compared with the chosen hours, 45 minutes × 2 being 54000 tenths.
    const qint64 total = qint64(readingTotalSeconds()) * 10 + offeredTimeTenths();
    return total <= qint64(m_hour.minutes) * m_hour.hours * 600;
}

QString SetupModel::budgetText() const
{
    const qint64 reading = qint64(readingTotalSeconds()) * 10;
    const qint64 tasks = offeredTimeTenths();
    // Each part is rounded up on its own, so the parts can add to more than the total: 30 s of
    // reading and 30 s of tasks show 1 + 1 = 1.
    QString text = QStringLiteral("Четене %1 мин + задачи %2 мин = %3 мин от %4")
                       .arg(minutesOf(reading))
                       .arg(minutesOf(tasks))
                       .arg(minutesOf(reading + tasks))
                       .arg(m_hour.minutes * m_hour.hours);
    if (!budgetFits())
        text += QStringLiteral(" — внимание: планът и задачите не се побират в %1")
                    .arg(m_hour.hours == 1 ? QStringLiteral("учебния час")
                                           : QStringLiteral("двата учебни часа"));
    return text;
}

QList<int> SetupModel::overlongTasks() const
{
    QList<int> tasks;
    // Tasks from 1 to keptTasks() whose limit or delay alone is longer than one lesson hour.
    for (int task = 1; task <= keptTasks(); ++task) {
        if (limitTenths(task) > lessonHourTenths() || delayTenths(task) > lessonHourTenths())
            tasks << task;
    }
    return tasks;
}

// The entry without its first four characters.
QString SetupModel::planEntry(int entry) const
{
    // The plan list shows an entry without its four-character sort code ("001 ").
    return content::item(m_lesson.planZorvik, entry).mid(4);
}

int SetupModel::planTextLength(int entry) const
{
    return int(content::item(m_lesson.podtochki, entry).size());
}

// The first word of the entry after its sort code, so "001 2.3 Четене" gives "2.3".
QString SetupModel::planLabel(int entry) const
{
    return planEntry(entry).trimmed().section(u' ', 0, 0);
}

int SetupModel::readingSeconds(int entry) const
{
    return int(m_applied.readingTime(entry));
}

int SetupModel::readingTotalSeconds() const
{
    int sum = 0;
    // Reading times come from m_applied, so the sum over plan entries 1..planCount() reflects the
    // settings.
    for (int entry = 1; entry <= planCount(); ++entry)
        sum += readingSeconds(entry);
    return sum;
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
    // A warning appears only on a drive the lesson cannot write to and only with some saving
    // switch on; drive types not listed fall under the generic wording.
    if (ui::writableDrive(m_drive)) return QString();
    QStringList on;
    for (const content::Switch saving : kSavingSwitches) {
        if (m_settings.switchOn(saving)) on << QString::number(content::switchNumber(saving));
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

// Under a minute only seconds, 95 giving "9,5 с"; from a minute on, all seconds followed by the
// split, 36615 giving "3661,5 с = 1 ч 1 мин 1,5 с" and 600 giving "60 с = 1 мин".
QString durationText(qint64 tenths)
{
    // Seconds with a decimal comma where a tenth is left over.
    auto seconds = [](qint64 t) {
        return t % 10 == 0 ? QString::number(t / 10)
                           : QStringLiteral("%1,%2").arg(t / 10).arg(std::abs(t % 10));
    };
    if (tenths < 600) return seconds(tenths) + QStringLiteral(" с");
    const qint64 whole = tenths / 10;
    QStringList parts;
    if (whole >= 3600) parts << QStringLiteral("%1 ч").arg(whole / 3600);
    if (whole % 3600 / 60 > 0) parts << QStringLiteral("%1 мин").arg(whole % 3600 / 60);
    // A whole number of minutes adds no seconds part.
    if (tenths % 600 > 0) parts << seconds(tenths % 600) + QStringLiteral(" с");
    return seconds(tenths) + QStringLiteral(" с = ") + parts.join(u' ');
}

} // namespace zorvik::setup
