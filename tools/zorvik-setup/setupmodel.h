#pragma once
// The settings of a lesson folder as the setup window shows them, free of widgets: the values
// the file holds, their ranges, what the lesson makes of them (kept and offered tasks, the
// "+ M задачи" caption, times after the level factor, reading times, the caption) and the
// file's bytes. The lesson's own reader computes the previews, so they are what it will do.

#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "content/switches.h"
#include "core/drive.h"
#include "setupoptions.h"

#include <QString>

#include <vector>

namespace zorvik::setup {

// A switch the lesson reads, as the window offers it: its row of the switch table
// (content/switches.h).
struct SwitchInfo
{
    int number;
    QString text; // a teacher's sentence, the number after it: "Урокът пише отчет ... (12)"
    int group;    // index into switchGroups() (a content::SwitchGroup)
    QString help; // what it does in the lesson, in a teacher's words (the tooltip)
};

// The switches 1, 3..26 and 31 in the order the window shows them, grouped.
const std::vector<SwitchInfo> &lessonSwitches();
// The titles of the groups, in order.
const QStringList &switchGroups();

// Ranges of the fields.
struct Range
{
    int minimum;
    int maximum;
};
inline constexpr Range kLevelRange{0, kMaxLevel};
inline constexpr Range kSecondsRange{0, kMaxSeconds};
// The name a trial run's temporary folder starts with (in the system's temporary folder).
inline constexpr char kTrialFolderPrefix[] = "zorvik-proba-";
inline constexpr Range kTasksRange{0, kMaxTasks};
inline constexpr Range kVersionRange{0, 2147483647};
// The version date as a calendar date: the caption shows it as the number yyyymmdd.
inline const QDate kFirstDate{1000, 1, 1};
inline const QDate kLastDate{9999, 12, 31};

// The switches that save files: the tasks window's two save entries and the exit report.
inline constexpr content::Switch kSavingSwitches[] = {content::Switch::SaveAnswerOnly,
                                                      content::Switch::ExitReport,
                                                      content::Switch::SaveStatementAndAnswer};

// Whole settings a teacher recognises. Each sets every value of the file except the lesson's
// name, the version and its date.
enum class Preset {
    ClassLesson, // „Урок в клас“: reading, tasks, guidance and solutions; nothing saved
    OwnWork, // „Самостоятелна работа“: the same, with saving and the exit report
    Test, // „Контролна“: saving and the report, without guidance, solutions, dictionary
    AllOff, // „Всичко изключено“: every switch off, the lesson locked
};
struct PresetInfo
{
    Preset preset;
    QString name;
    QString help;
};
const std::vector<PresetInfo> &presets();

// The pages of the window, each of which can be set back to its defaults.
enum class Page { Switches, Tasks, Reading, Version };

// The class hours the budget line measures the plan against: 40 or 45 minutes, one or two.
struct ClassHour
{
    int minutes; // of one hour
    int hours;   // 1 or 2
};
const std::vector<ClassHour> &classHours();
QString classHourText(const ClassHour &hour); // "40 мин", "2 × 45 мин"

// A time in tenths of a second for a teacher: "20 с", "4,1 с", "60 с = 1 мин",
// "9999 с = 2 ч 46 мин 39 с".
QString durationText(qint64 tenths);

class SetupModel
{
  public:
    // The model previews against this lesson (the built-in one by default).
    explicit SetupModel(content::LessonState lesson = content::builtInLesson());

    enum class Load {
        NoFile,   // no file yet: the defaults
        Loaded,   // the file's settings
        Unusable, // a file that cannot be used: the defaults, the reason in loadMessage()
    };
    // Opens a lesson folder: finds its configuration file as the lesson does (letter case not
    // counting), reads it when there is one (never writes it) and notes the folder's drive
    // type. today is the default version date.
    Load open(const QString &folder, const QDate &today);
    Load loaded() const { return m_load; }
    QString loadMessage() const { return m_loadMessage; }

    // Where a new folder starts: „Урок в клас“ with the lesson's version, of today.
    Settings defaults(const QDate &today) const;
    // A preset over the current settings: everything but the name, the version and its date.
    Settings presetSettings(Preset preset) const;
    // The current settings with one page's values set back to the defaults.
    Settings pageDefaults(Page page) const;

    const QString &folder() const { return m_folder; }
    // The file the lesson reads in the folder (the one it finds, in whatever letter case; the
    // lesson's own name when there is none yet). "Запис" writes this file.
    QString filePath() const { return m_filePath; }
    ui::DriveType driveType() const { return m_drive; }

    const Settings &settings() const { return m_settings; }
    void setSettings(const Settings &settings);
    // True while the folder has no usable file, and once the settings differ from those
    // opened or last saved.
    bool modified() const { return !m_fileUsable || !(m_settings == m_saved); }

    // The 600 bytes of the file, as the command line writes them.
    QByteArray fileBytes() const;
    // Writes the whole file (an earlier file survives a failure); error says why.
    bool save(QString *error);

    // A new folder outside the lesson's folder for a trial run of the settings as they stand:
    // the configuration file under the lesson's name and, when the folder holds a lesson of its
    // own, a copy of its files. The lesson's folder is only read. Empty, with the reason, on a
    // failure.
    QString writeTrialFolder(QString *error) const;

    // --- what the lesson makes of the settings ---
    int catalogueSize() const { return m_lesson.catalogueSize(); } // tasks built in
    bool hasStatement(int task) const; // the lesson has a statement for the task
    int tasksWithStatement() const;    // of the catalogue
    // The lesson's texts are stored scrambled, so that the scrambled-texts switch can be of use.
    bool scrambledTexts() const;
    int keptTasks() const;    // tasks the catalogue keeps
    int offeredTasks() const; // tasks the list offers
    // The caption of the tasks window's "Допълнително" menu: "+ M задачи" when some kept
    // tasks are not offered.
    QString moreCaption() const;
    QString taskTypeName(int task) const;
    // The task's label as the list shows it ("01") and the first words of its statement.
    QString taskLabel(int task) const;
    QString statementStart(int task) const;
    // The levels the lesson's tasks use, in order.
    QList<int> lessonLevels() const;
    // The times the lesson recommends for a task: the seconds the pupil gets (after the level
    // factor), in tenths; 0 when the lesson recommends none.
    qint64 recommendedLimitTenths(int task) const;
    qint64 recommendedDelayTenths(int task) const;
    bool hasRecommendation(int task) const;
    // Settings with the task's times set to the recommended ones, stored under the task's level
    // in those settings (the nearest the file can hold); unchanged when the lesson has none.
    Settings withRecommendedTimes(Settings settings, int task) const;
    Settings withAllRecommendedTimes(Settings settings) const;
    static int levelFactor(int level);
    // The times of a kept task as the lesson's task session takes them, in tenths of a
    // second: the time limit and the guidance delay after the level factor, and the moment
    // after the start at which the guidance comes.
    qint64 limitTenths(int task) const;
    qint64 delayTenths(int task) const;
    qint64 guidanceMomentTenths(int task) const;
    // The guidance can be seen: its switch is on and it comes before the time runs out.
    bool guidanceComes(int task) const;
    // The sum of the time limits of the tasks the list offers.
    qint64 offeredTimeTenths() const;

    // The class hour the plan is measured against (not kept in the file).
    ClassHour classHour() const { return m_hour; }
    void setClassHour(const ClassHour &hour) { m_hour = hour; }
    // Reading time of the plan plus the offered tasks' time, within the class hour.
    bool budgetFits() const;
    // "Четене 9 мин + задачи 27 мин = 36 мин от 40", with the warning in words when it does not
    // fit.
    QString budgetText() const;
    // The kept tasks with a time limit or a guidance delay longer than one lesson hour.
    QList<int> overlongTasks() const;
    qint64 lessonHourTenths() const { return qint64(m_hour.minutes) * 600; }

    int planCount() const { return m_lesson.planCount(); }
    QString planEntry(int entry) const;
    int planTextLength(int entry) const;
    QString planLabel(int entry) const;  // the row's label: "1.", "4а)"
    int readingSeconds(int entry) const; // reading time of plan entry 1..planCount()
    int readingTotalSeconds() const;

    QString versionText() const; // " 1.5" as the caption shows it
    QString dateText() const;    // " 20261213" as the caption shows it
    QString caption() const;     // the lesson window's caption

    // The warning shown when a saving switch is on in a folder where the lesson cannot save;
    // empty otherwise.
    QString driveWarning() const;

    const content::LessonState &lesson() const { return m_lesson; }

    // The lesson's own version, as the file stores it (the caption's number times 100).
    std::int32_t lessonVersion() const;

  private:
    void refresh();
    Settings classLesson() const;

    content::LessonState m_lesson;  // the lesson as built
    content::LessonState m_applied; // the lesson with the settings applied
    QString m_moreCaption;
    int m_offered = 0;
    Settings m_settings;
    Settings m_saved;
    QString m_folder;
    QString m_filePath;
    QDate m_today = QDate::currentDate();
    QString m_loadMessage;
    Load m_load = Load::NoFile;
    bool m_fileUsable = false;
    ui::DriveType m_drive = ui::DriveFixed;
    ClassHour m_hour{40, 1};
};

} // namespace zorvik::setup
