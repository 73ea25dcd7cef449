#pragma once
// The settings of a lesson folder as the setup window shows them, free of widgets: the values
// the file holds, their ranges, what the lesson makes of them (kept and offered tasks, the
// "+ M задачи" caption, times after the level factor, reading times, the caption) and the
// file's bytes. The lesson's own reader computes the previews, so they are what it will do.

#include "content/lessonstate.h"
#include "setupoptions.h"
#include "ui/drive.h"

#include <QString>

#include <vector>

namespace zorvik::setup {

// A switch the lesson reads, as the window offers it.
struct SwitchInfo
{
    int number;
    QString text; // starts with the number: "12. Отчет ..."
    int group;    // index into switchGroups()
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
inline constexpr Range kTasksRange{0, kMaxTasks};
inline constexpr Range kVersionRange{0, 2147483647};
// The version date as a calendar date: the caption shows it as the number yyyymmdd.
inline const QDate kFirstDate{1000, 1, 1};
inline const QDate kLastDate{9999, 12, 31};

// The switches that save files: the tasks window's two save entries and the exit report.
inline constexpr int kSavingSwitches[] = {
    content::switchNumber(content::Switch::SaveAnswerOnly),
    content::switchNumber(content::Switch::ExitReport),
    content::switchNumber(content::Switch::SaveStatementAndAnswer)};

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
    // Opens a lesson folder: reads its configuration file when there is one (never writes
    // it) and notes the folder's drive type. today is the default version date.
    Load open(const QString &folder, const QDate &today);
    QString loadMessage() const { return m_loadMessage; }

    // What the command line writes when given no options.
    static Settings defaults(const QDate &today);

    const QString &folder() const { return m_folder; }
    QString filePath() const; // the folder's KAVRI4.ZFG

    const Settings &settings() const { return m_settings; }
    void setSettings(const Settings &settings);
    // True once the settings differ from those opened or last saved.
    bool modified() const { return !(m_settings == m_saved); }

    // The 600 bytes of the file, as the command line writes them.
    QByteArray fileBytes() const;
    // Writes the whole file (an earlier file survives a failure); error says why.
    bool save(QString *error);

    // --- what the lesson makes of the settings ---
    int catalogueSize() const { return m_lesson.catalogueSize(); } // tasks built in
    int keptTasks() const;                                         // tasks the catalogue keeps
    int offeredTasks() const;                                      // tasks the list offers
    // The caption of the tasks window's "Допълнително" menu: "+ M задачи" when some kept
    // tasks are not offered.
    QString moreCaption() const;
    QString taskTypeName(int task) const;
    static int levelFactor(int level);
    int effectiveDelay(int task) const; // seconds after the level factor
    int effectiveLimit(int task) const;

    int planCount() const { return m_lesson.planCount(); }
    QString planEntry(int entry) const;
    int planTextLength(int entry) const;
    int readingSeconds(int entry) const; // reading time of plan entry 1..planCount()

    QString versionText() const; // " 1.5" as the caption shows it
    QString dateText() const;    // " 20261213" as the caption shows it
    QString caption() const;     // the lesson window's caption

    // The warning shown when a saving switch is on in a folder where the lesson cannot save;
    // empty otherwise.
    QString driveWarning() const;

  private:
    void refresh();

    content::LessonState m_lesson;  // the lesson as built
    content::LessonState m_applied; // the lesson with the settings applied
    QString m_moreCaption;
    int m_offered = 0;
    Settings m_settings;
    Settings m_saved;
    QString m_folder;
    QString m_loadMessage;
    ui::DriveType m_drive = ui::DriveFixed;
};

// Text of a duration in seconds for a teacher: "120 s", "20 мин", "33 ч 20 мин".
QString durationText(int seconds);

} // namespace zorvik::setup
