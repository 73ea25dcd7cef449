#pragma once
// The teacher's setup tool: readable options <-> the configuration a file holds.

#include "config/configuration.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace zorvik::setup {

inline constexpr int kEntries = config::kEntries; // 40 switches, tasks or plan entries

// Values that an option not given leaves in the file.
inline constexpr std::int16_t kDefaultLevel = 1;
inline constexpr std::int16_t kDefaultDelay = 20;
inline constexpr std::int16_t kDefaultLimit = 60;
inline constexpr std::int16_t kDefaultFactor = 1;
inline constexpr std::int32_t kDefaultKeep = 15;
inline constexpr std::int32_t kDefaultOffer = 15;
inline constexpr std::int32_t kDefaultVersion = 96;

// Valid ranges of the options.
inline constexpr int kMaxLevel = 9;        // levels 0..9: one digit, as the lesson keeps it
inline constexpr int kMaxSeconds = 32767;  // delays, limits and reading factors 0..32767
inline constexpr int kMaxTasks = kEntries; // --keep and --offer 0..40

// The name of the built-in lesson: the lesson accepts only a file whose record 4 holds exactly
// this name, letter case counting.
inline const QString kLessonName = QStringLiteral("KAVRI4");

// What the tool edits: the configuration the file holds, decoded and encoded by the lesson's
// own code.
using Settings = config::Configuration;

// The settings that options not given leave in the file: the built-in lesson's name, every
// switch off, 15 tasks kept and offered, the default values above, version .96, date 0.
Settings optionDefaults();

enum class Action { Write, Dump, Help, Window };

struct Command
{
    Action action = Action::Write;
    Settings settings = optionDefaults();
    QString output; // file to write (Write)
    // Whether --name and the output were given: without --name the file is for the lesson of
    // the folder it is written to (its name and, without -o, its file name).
    bool nameGiven = false;
    bool outputGiven = false;
    // Without --version the file carries the version of the lesson it is written for.
    bool versionGiven = false;
    QString dumpFile; // file to show (Dump)
    QString folder;   // lesson folder (Window); empty with chooseFolder
    bool chooseFolder = false;
};

struct ParseResult
{
    std::optional<Command> command;
    QString error; // one line, set when command is empty
};

// Parses the arguments (without the program name). today is the default version date.
// "--window [FOLDER]" (FOLDER defaults to the current folder) and "--window --choose-folder"
// open the window and take no other option.
ParseResult parseArguments(const QStringList &arguments, const QDate &today);

// The version date as record 4 holds it: year * 10000 + month * 100 + day.
std::int32_t dateNumber(const QDate &date);

// Writes the file holding these settings (the settings must be valid) as a whole, beside the
// target first, so that a failure leaves an earlier file as it was: the one write of the
// command line and the window. error says why it failed.
bool writeSettingsFile(const QString &path, const Settings &settings, QString *error);

// The options that write these settings, one per line ("--name KAVRI4"). The lines can be
// given back to the tool with --options FILE, or on the command line.
QStringList optionLines(const Settings &settings);

// The settings that write exactly these bytes, when the tool's options can say them all;
// otherwise nothing, with the reason in *why (a wrong size, a damaged record, a value out of
// the options' ranges, or data the options do not carry).
std::optional<Settings> exactSettings(const QByteArray &fileBytes, const QString &fileName,
                                      QString *why = nullptr, qint64 fileSize = -1);

// The text of a dump: a comment line naming the file, the option lines, and a warning comment
// when the options would not write the file's exact bytes. fileSize is the file's real size
// when only its start was read (-1: the size of fileBytes).
QString dumpText(const QByteArray &fileBytes, const QString &fileName, QString *error,
                 qint64 fileSize = -1);

// Empty when a file carrying this name is one that the lesson named lessonName accepts (the
// lesson of the folder the file is written to); otherwise the explanation that the lesson would
// not accept it.
QString nameWarning(const QString &name, const QString &lessonName);

// The start of a regular file, read without blocking on anything else (a FIFO, a device, a
// folder is refused).
struct FileRead
{
    bool ok = false;
    QByteArray bytes; // at most maxBytes
    qint64 size = 0;  // the file's real size
    QString error;    // why it could not be read (Bulgarian, one line)
};
FileRead readRegularFile(const QString &path, qint64 maxBytes);

// The --help text.
QString helpText();

} // namespace zorvik::setup
