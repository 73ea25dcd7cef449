#pragma once
// The teacher's setup tool: readable options <-> the bytes of a configuration file.

#include "config/configformat.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace zorvik::setup {

inline constexpr int kEntries = config::kValueCount; // 40 switches, tasks or plan entries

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

// Everything a configuration file written by the tool holds.
struct Settings
{
    QString name = QStringLiteral("KAVRI4");
    std::array<bool, kEntries> switches{};
    std::int32_t keep = kDefaultKeep;
    std::int32_t offer = kDefaultOffer;
    std::array<std::int16_t, kEntries> levels{};
    std::array<std::int16_t, kEntries> delays{};
    std::array<std::int16_t, kEntries> limits{};
    std::array<std::int16_t, kEntries> factors{};
    std::int32_t version = kDefaultVersion;
    std::int32_t date = 0; // yyyymmdd (see dateNumber)

    Settings();
    friend bool operator==(const Settings &, const Settings &) = default;
};

enum class Action { Write, Dump, Help };

struct Command
{
    Action action = Action::Write;
    Settings settings;
    QString output;   // file to write (Write)
    QString dumpFile; // file to show (Dump)
};

struct ParseResult
{
    std::optional<Command> command;
    QString error; // one line, set when command is empty
};

// Parses the arguments (without the program name). today is the default version date.
ParseResult parseArguments(const QStringList &arguments, const QDate &today);

// The version date as record 4 holds it: year * 10000 + month * 100 + day.
std::int32_t dateNumber(const QDate &date);

// The six records of a file holding these settings (the settings must be valid).
config::Records encodeSettings(const Settings &settings);
// What the options would need to say to write these records (values the options cannot
// express, such as record 6 or a text in record 1, are not carried).
Settings settingsFromRecords(const config::Records &records);

// The options that write these settings, one per line ("--name KAVRI4"). The lines can be
// given back to the tool with --options FILE, or on the command line.
QStringList optionLines(const Settings &settings);

// The text of a dump: a comment line naming the file, the option lines, and a warning comment
// when the options would not write the file's exact bytes.
QString dumpText(const QByteArray &fileBytes, const QString &fileName, QString *error);

// The --help text.
QString helpText();

} // namespace zorvik::setup
