/*
 * Turns the tool's command line and options files into a Command (write a file, dump one, show
 * help or open the window), checking every value against its range, and turns Settings back into
 * option lines. Parser gathers settings argument by argument into one Command; any failure stops
 * that pass and keeps only the first message, and finish() then picks the action from the flags it
 * set. optionLines and exactFrom close the loop: a decoded file is rendered as option lines,
 * parsed again by a fresh Parser, and accepted as exact only when that succeeds and no record
 * holds data the options cannot carry. readRegularFile is the bounded reader used for options
 * files.
 */
#include "setupoptions.h"

#include "content/lessonfolder.h"

#include "core/files.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik::setup {

using config::DecodedConfiguration;

Settings optionDefaults()
{
    // Name, task counts, the four per-entry lists and the version get their defaults here;
    // switches and date keep whatever Settings itself starts with, and the Parser fills the date
    // from today.
    Settings s;
    s.name = kLessonName;
    s.keep = kDefaultKeep;
    s.offer = kDefaultOffer;
    s.levels.fill(kDefaultLevel);
    s.delays.fill(kDefaultDelay);
    s.limits.fill(kDefaultLimit);
    s.factors.fill(kDefaultFactor);
    s.version = kDefaultVersion;
    return s;
}

std::int32_t dateNumber(const QDate &date)
{
    // Packs a date as the decimal yyyymmdd the file stores: 2026-12-13 gives 2026*10000 + 12*100 +
    // 13 = 20261213.
    return date.year() * 10000 + date.month() * 100 + date.day();
}

namespace {

QString quoted(const QString &text)
{
    // Wraps text in Bulgarian quotation marks for the messages.
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// A whole decimal number: an optional minus sign and 1 to 10 digits, nothing else.
std::optional<std::int64_t> parseInteger(const QString &text)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative) i = 1;
    // The sign does not count as a digit, so "-" alone has 0 digits and is refused; at most 10
    // digits keeps the value far inside int64, and callers do the real range check.
    const qsizetype digits = text.size() - i;
    if (digits < 1 || digits > 10) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Anything but an ASCII digit fails, so "+5", " 5" and "5 " are refused while leading
        // zeros are fine: "007" gives 7.
        if (c < u'0' || c > u'9') return std::nullopt;
        // "-42" builds 4, then 42, and the sign is applied at the end, giving -42.
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

// The date written as yyyy/mm/dd when the number is one, otherwise the number itself.
QString dateText(std::int32_t n)
{
    // 10000101 is 1000/01/01, the smallest number of eight or more digits that can read as a date;
    // anything below is shown as a bare number.
    if (n >= 10000101) {
        // Splits the digits: 20261213 gives year 2026, month 12, day 13.
        const QDate date(n / 10000, n / 100 % 100, n % 100);
        // The date is used only when valid and when packing it again gives back exactly n;
        // otherwise the raw number is printed.
        if (date.isValid() && dateNumber(date) == n)
            return QStringLiteral("%1/%2/%3")
                .arg(date.year(), 4, 10, QLatin1Char('0'))
                .arg(date.month(), 2, 10, QLatin1Char('0'))
                .arg(date.day(), 2, 10, QLatin1Char('0'));
    }
    return QString::number(n);
}

// Renders the switches as 1-based numbers, folding each run of consecutive ones into a range: on
// at indices 0 and 2..25 gives "1,3-26".
QString switchText(const std::array<bool, kEntries> &switches)
{
    QStringList parts;
    for (int k = 0; k < kEntries; ++k) {
        if (!switches[k]) continue;
        // Extends last to the end of the current run of switches that are on.
        int last = k;
        while (last + 1 < kEntries && switches[last + 1])
            ++last;
        parts.append(last == k ? QString::number(k + 1)
                               : QStringLiteral("%1-%2").arg(k + 1).arg(last + 1));
        // Skips past the run so its members are not listed again.
        k = last;
    }
    // "none" is what switches() reads back as all off, so an all-off array survives the round
    // trip.
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(u',');
}

// The first count values, comma-separated, in the form list() accepts.
QString listText(const std::array<std::int16_t, kEntries> &values, int count)
{
    QStringList parts;
    for (int k = 0; k < count; ++k)
        parts.append(QString::number(values[k]));
    return parts.join(u',');
}

// How many values of a list the dump shows: up to the last one that differs from the
// default, and at least `minimum`.
int shownCount(const std::array<std::int16_t, kEntries> &values, std::int16_t fallback, int minimum)
{
    // Example: defaults everywhere and minimum 15 gives 15; a non-default value in entry 20 gives
    // 20.
    int count = std::clamp(minimum, 0, kEntries);
    // Scans from the end down to the minimum, so the first non-default value found decides how
    // many are shown.
    for (int k = kEntries - 1; k >= count; --k) {
        if (values[k] != fallback) return k + 1;
    }
    return count;
}

// The per-entry lists that options address by number.
struct ListOption
{
    const char *single; // --level K=V
    const char *list;   // --levels V1,V2,...
    std::array<std::int16_t, kEntries> Settings::*member;
    int minimum;
    int maximum;
    // A Bulgarian noun phrase that goes into the range messages.
    const char *what; // for messages
};

// The reading factors borrow kMaxSeconds as their upper bound; every list starts at 0.
const ListOption kListOptions[] = {
    {"--level", "--levels", &Settings::levels, 0, kMaxLevel, "нивото"},
    {"--delay", "--delays", &Settings::delays, 0, kMaxSeconds, "закъснението на упътването"},
    {"--limit", "--limits", &Settings::limits, 0, kMaxSeconds, "времето за решаване"},
    {"--reading", "--reading-factors", &Settings::factors, 0, kMaxSeconds,
     "коефициентът за четене"},
};

// Collects options into one Command in the order given, so a later option wins over an earlier
// one. Call commandLine() or optionText() first and finish() once afterwards; the constructor has
// already set the date to today.
class Parser
{
  public:
    explicit Parser(const QDate &today) { m_command.settings.date = dateNumber(today); }

    // Accepts "--opt value", "--opt=value" and "-o FILE"; "-h" or "--help" may stand anywhere. Any
    // other argument that starts with one dash, and any bare word, stops the parse.
    bool commandLine(const QStringList &arguments)
    {
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString &arg = arguments.at(i);
            if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
                m_help = true;
                continue;
            }
            QString name = arg;
            std::optional<QString> value;
            if (arg.startsWith(QLatin1String("--"))) {
                const qsizetype eq = arg.indexOf(u'=');
                // eq > 2 requires a name before the '=', so "--=x" is not split and is then
                // refused as an unknown option.
                if (eq > 2) {
                    name = arg.left(eq);
                    value = arg.mid(eq + 1);
                }
            } else if (arg != QLatin1String("-o")) {
                return fail(
                    arg.startsWith(u'-')
                        ? QStringLiteral("непозната опция %1 (вижте --help)").arg(quoted(arg))
                        : QStringLiteral("неочакван аргумент %1: всяка стойност идва "
                                         "след своята опция (вижте --help)")
                              .arg(quoted(arg)));
            }
            // The name is checked before the next argument is taken, so an unknown option never
            // swallows the argument after it.
            if (!value) {
                if (!known(name))
                    return fail(
                        QStringLiteral("непозната опция %1 (вижте --help)").arg(quoted(name)));
                if (i + 1 >= arguments.size())
                    return fail(QStringLiteral("опцията %1 изисква стойност").arg(name));
                // The next argument is taken as the value even if it starts with '-': "--name
                // --keep" sets the name to "--keep", which the name rule then judges.
                value = arguments.at(++i);
            }
            // option() has already recorded the message, so this only stops the loop.
            if (!option(name, *value)) return false;
        }
        return true;
    }

    // Lines "--option value" (or "--option=value"); blank lines and lines starting with "#"
    // are skipped. source names the text in messages.
    bool optionText(const QString &text, const QString &source)
    {
        // Line numbers in the messages count every line, including blank and skipped ones, because
        // n indexes the unfiltered list.
        const QStringList lines = text.split(u'\n');
        for (qsizetype n = 0; n < lines.size(); ++n) {
            QString line = lines.at(n);
            // Drops the CR of CRLF line ends, so files written on Windows read the same.
            if (line.endsWith(u'\r')) line.chop(1);
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            const QString where = QStringLiteral("%1, ред %2: ").arg(source).arg(n + 1);
            // The name ends at the first '=' or whitespace, so "--keep 15" and "--keep=15" both
            // split into "--keep" and "15".
            qsizetype split = 0;
            while (split < line.size() && line.at(split) != u'=' && !line.at(split).isSpace())
                ++split;
            const QString name = line.left(split);
            const QString value = line.mid(split + 1).trimmed();
            // The file cannot pull in another options file, so nesting cannot go deeper than one
            // level.
            if (name == QLatin1String("--options"))
                return fail(where +
                            QStringLiteral("--options не може да се ползва във файл с опции"));
            if (name == QLatin1String("-h") || name == QLatin1String("--help")) {
                m_help = true;
                continue;
            }
            if (!name.startsWith(u'-') || !known(name))
                return fail(where + QStringLiteral("непозната опция %1").arg(quoted(name)));
            // split past the end means the line is the bare name; "--keep=" instead reaches
            // option() with an empty value, which the value's own check refuses.
            if (split >= line.size())
                return fail(where + QStringLiteral("опцията %1 изисква стойност").arg(name));
            if (!option(name, value, where)) return false;
        }
        return true;
    }

    // Decides in a fixed order: a recorded error wins, then help, then dump, then write.
    ParseResult finish()
    {
        ParseResult result;
        if (!m_error.isEmpty()) {
            result.error = m_error;
            return result;
        }
        if (m_help) {
            m_command.action = Action::Help;
            result.command = m_command;
            return result;
        }
        if (m_dump) {
            // Only options that set values or choose the output conflict with --dump; --options on
            // its own does not, unless its file sets values.
            if (m_settingsGiven || m_outputGiven) {
                result.error = QStringLiteral("--dump само показва файл: не се съчетава с опции "
                                              "за запис");
                return result;
            }
            m_command.action = Action::Dump;
            result.command = m_command;
            return result;
        }
        Settings &s = m_command.settings;
        // Applied after all options, so "--keep 10" without --offer offers 10 whatever the order
        // of the options.
        if (!m_offerGiven) s.offer = s.keep;
        // Example: --keep 5 --offer 8 is refused here, since at most the 5 kept tasks can be
        // offered.
        if (s.offer > s.keep) {
            result.error = QStringLiteral("--offer %1 е повече от --keep %2: не може да се "
                                          "предложат повече задачи, отколкото са запазени")
                               .arg(s.offer)
                               .arg(s.keep);
            return result;
        }
        m_command.action = Action::Write;
        // The default output is built from the final name, so "--name ABC" writes ABC.ZFG in the
        // current folder.
        if (!m_outputGiven) m_command.output = s.name + QStringLiteral(".ZFG");
        m_command.outputGiven = m_outputGiven;
        result.command = m_command;
        return result;
    }

  private:
    // Only the first message is kept, and it returns false so callers can write "return
    // fail(...)"; finish() reports that message.
    bool fail(const QString &message)
    {
        if (m_error.isEmpty()) m_error = message;
        return false;
    }

    // Every option that takes a value: the fixed names plus both names of each list row.
    static bool known(const QString &name)
    {
        static const QStringList names = {
            QStringLiteral("--name"),    QStringLiteral("--switches"), QStringLiteral("--keep"),
            QStringLiteral("--offer"),   QStringLiteral("--version"),  QStringLiteral("--date"),
            QStringLiteral("-o"),        QStringLiteral("--output"),   QStringLiteral("--dump"),
            QStringLiteral("--options"),
        };
        if (names.contains(name)) return true;
        for (const ListOption &o : kListOptions) {
            if (name == QLatin1String(o.single) || name == QLatin1String(o.list)) return true;
        }
        return false;
    }

    // Parses the text and checks the range; out is written only on success, and a message names
    // the option with the where prefix.
    bool integer(const QString &name, const QString &text, std::int64_t minimum,
                 std::int64_t maximum, std::int64_t &out, const QString &where)
    {
        const std::optional<std::int64_t> v = parseInteger(text);
        if (!v)
            return fail(where + QStringLiteral("%1: %2 не е цяло число").arg(name, quoted(text)));
        if (*v < minimum || *v > maximum)
            return fail(where + QStringLiteral("%1: %2 е извън допустимото от %3 до %4")
                                    .arg(name)
                                    .arg(*v)
                                    .arg(minimum)
                                    .arg(maximum));
        out = *v;
        return true;
    }

    // Dispatches one named option with its value; where is empty on the command line and "file,
    // ред N: " inside an options file.
    bool option(const QString &name, const QString &value, const QString &where = QString())
    {
        Settings &s = m_command.settings;
        std::int64_t n = 0;
        if (name == QLatin1String("-o") || name == QLatin1String("--output")) {
            if (value.isEmpty())
                return fail(where + QStringLiteral("%1: липсва име на файл").arg(name));
            m_command.output = value;
            m_outputGiven = true;
            return true;
        }
        if (name == QLatin1String("--dump")) {
            if (value.isEmpty()) return fail(where + QStringLiteral("--dump: липсва име на файл"));
            m_command.dumpFile = value;
            m_dump = true;
            return true;
        }
        // --options is handled before the flag below, so reading an options file does not count as
        // giving settings.
        if (name == QLatin1String("--options")) return optionsFile(value);

        // Set before the value is checked, so every remaining option counts as a setting for the
        // --dump conflict.
        m_settingsGiven = true;
        if (name == QLatin1String("--name")) return lessonName(value, where);
        if (name == QLatin1String("--switches")) return switches(value, where);
        if (name == QLatin1String("--keep")) {
            if (!integer(name, value, 0, kMaxTasks, n, where)) return false;
            s.keep = std::int32_t(n);
            return true;
        }
        if (name == QLatin1String("--offer")) {
            if (!integer(name, value, 0, kMaxTasks, n, where)) return false;
            s.offer = std::int32_t(n);
            m_offerGiven = true;
            return true;
        }
        if (name == QLatin1String("--version")) {
            if (!integer(name, value, 0, std::numeric_limits<std::int32_t>::max(), n, where))
                return false;
            s.version = std::int32_t(n);
            // Recorded so the caller can tell an explicit version from the default.
            m_command.versionGiven = true;
            return true;
        }
        if (name == QLatin1String("--date")) return date(value, where);
        for (const ListOption &o : kListOptions) {
            if (name == QLatin1String(o.single)) return single(o, value, where);
            if (name == QLatin1String(o.list)) return list(o, value, where);
        }
        return fail(where + QStringLiteral("непозната опция %1 (вижте --help)").arg(quoted(name)));
    }

    // Reads an options file and parses its text as option lines, under the same first-error rule.
    bool optionsFile(const QString &path)
    {
        if (m_inOptionsFile)
            return fail(QStringLiteral("--options не може да се ползва във файл с опции"));
        // An options file is small: a larger one is refused, never read in part.
        constexpr qint64 kMaxOptionsBytes = 1 << 20;
        // Asking for one byte more than the limit lets an oversized file be caught by its stat
        // size or by the bytes actually read.
        const FileRead file = readRegularFile(path, kMaxOptionsBytes + 1);
        if (!file.ok) return fail(QStringLiteral("--options: ") + file.error);
        if (file.size > kMaxOptionsBytes || file.bytes.size() > kMaxOptionsBytes)
            return fail(QStringLiteral("--options: файлът %1 е по-голям от 1 MiB; файл с опции "
                                       "е най-много 1 MiB")
                            .arg(quoted(path)));
        // The flag is cleared again after the file, so a second --options later on the command
        // line is still allowed.
        m_inOptionsFile = true;
        const bool ok = optionText(QString::fromUtf8(file.bytes), path);
        m_inOptionsFile = false;
        return ok;
    }

    bool lessonName(const QString &value, const QString &where)
    {
        // The lesson's own rule: a name the lesson folders cannot carry names no lesson.
        if (!content::isValidLessonName(value))
            return fail(where + QStringLiteral("--name: ") + content::lessonNameRule());
        m_command.settings.name = value;
        m_command.nameGiven = true;
        return true;
    }

    // Builds a fresh array and replaces the whole set, so "--switches 3 --switches 5" leaves only
    // switch 5 on; an empty value or "none" turns all off.
    bool switches(const QString &value, const QString &where)
    {
        std::array<bool, kEntries> on{};
        if (!value.isEmpty() && value != QLatin1String("none")) {
            for (const QString &part : value.split(u',')) {
                // "3-26" gives two ends; "-3" gives an empty first end, which parseInteger
                // refuses.
                const QStringList ends = part.split(u'-');
                std::int64_t from = 0;
                std::int64_t to = 0;
                // Refuses pieces like "1-2-3" and the empty piece in "1,,3".
                if (ends.size() > 2 || part.isEmpty())
                    return fail(where + QStringLiteral("--switches: %1 не е номер или обхват "
                                                       "като 3-26")
                                            .arg(quoted(part)));
                for (qsizetype e = 0; e < ends.size(); ++e) {
                    const std::optional<std::int64_t> v = parseInteger(ends.at(e));
                    if (!v)
                        return fail(where + QStringLiteral("--switches: %1 не е номер или "
                                                           "обхват като 3-26")
                                                .arg(quoted(part)));
                    if (*v < 1 || *v > kEntries)
                        return fail(where + QStringLiteral("--switches: превключвател %1 няма "
                                                           "(номерата са от 1 до %2)")
                                                .arg(*v)
                                                .arg(kEntries));
                    (e == 0 ? from : to) = *v;
                }
                // A single number is a range of one: "7" sets from = to = 7.
                if (ends.size() == 1) to = from;
                if (from > to)
                    return fail(where + QStringLiteral("--switches: в обхвата %1 началото е "
                                                       "след края")
                                            .arg(quoted(part)));
                // Inclusive, and switch numbers are 1-based: "3-5" sets indices 2, 3 and 4.
                for (std::int64_t k = from; k <= to; ++k)
                    on[std::size_t(k - 1)] = true;
            }
        }
        m_command.settings.switches = on;
        return true;
    }

    // Handles "--level K=V" and its kin: splits at the first '=', checks K against 1..kEntries and
    // V against the row's range, then stores V at index K-1.
    bool single(const ListOption &o, const QString &value, const QString &where)
    {
        const QString name = QLatin1String(o.single);
        const qsizetype eq = value.indexOf(u'=');
        if (eq < 0)
            return fail(where + QStringLiteral("%1: очаква се НОМЕР=СТОЙНОСТ, например 3=%2, а е "
                                               "дадено %3")
                                    .arg(name)
                                    .arg(o.maximum == kMaxLevel ? 2 : 60)
                                    .arg(quoted(value)));
        std::int64_t index = 0;
        std::int64_t v = 0;
        if (!integer(name + QStringLiteral(" (номер)"), value.left(eq), 1, kEntries, index,
                     where) ||
            !integer(name + QStringLiteral(" (") + QString::fromUtf8(o.what) + u')',
                     value.mid(eq + 1), o.minimum, o.maximum, v, where))
            return false;
        (m_command.settings.*o.member)[std::size_t(index - 1)] = std::int16_t(v);
        return true;
    }

    // Handles "--levels V1,V2,...": values go to entries 1, 2, 3... in order, each checked against
    // the row's range.
    bool list(const ListOption &o, const QString &value, const QString &where)
    {
        const QString name = QLatin1String(o.list);
        // An empty value still splits into one empty part, which integer() then refuses.
        const QStringList parts = value.split(u',');
        if (parts.size() > kEntries)
            return fail(where + QStringLiteral("%1: дадени са %2 стойности, а най-много са %3")
                                    .arg(name)
                                    .arg(parts.size())
                                    .arg(kEntries));
        // Starts from the current array, so "--levels 1,2" changes only entries 1 and 2 and keeps
        // earlier values in the rest.
        std::array<std::int16_t, kEntries> values = m_command.settings.*o.member;
        for (qsizetype k = 0; k < parts.size(); ++k) {
            std::int64_t v = 0;
            if (!integer(name + QStringLiteral(" (") + QString::fromUtf8(o.what) + u')',
                         parts.at(k), o.minimum, o.maximum, v, where))
                return false;
            values[std::size_t(k)] = std::int16_t(v);
        }
        // Written back only after every value passed, so a bad value leaves the list as it was.
        m_command.settings.*o.member = values;
        return true;
    }

    // ГГГГ/ММ/ДД, ГГГГ-ММ-ДД and ГГГГММДД must name a real date; any other whole number is
    // taken as the number the file holds (the lesson shows it as it is).
    bool date(const QString &value, const QString &where)
    {
        const QString forms = QStringLiteral("приемат се ГГГГ/ММ/ДД, ГГГГ-ММ-ДД и ГГГГММДД, "
                                             "например 2026/12/13, 2026-12-13 или 20261213");
        auto allDigits = [](const QString &text) {
            return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
                return c.unicode() >= u'0' && c.unicode() <= u'9';
            });
        };
        QStringList ymd;
        // The first separator present decides the form: "2026/12-13" contains '/', splits into two
        // parts and is refused.
        for (const QChar separator : {QChar(u'/'), QChar(u'-')}) {
            if (!value.contains(separator)) continue;
            ymd = value.split(separator);
            // The shape must be exactly 4, 2 and 2 digits, so "2026/1/5" is refused.
            if (ymd.size() != 3 || ymd.at(0).size() != 4 || ymd.at(1).size() != 2 ||
                ymd.at(2).size() != 2 || !std::all_of(ymd.begin(), ymd.end(), allDigits))
                return fail(where + QStringLiteral("--date: %1 не е дата; ").arg(quoted(value)) +
                            forms);
            break;
        }
        // Without a separator: eight digits must be a real date, and any other length of digits is
        // stored as given, e.g. "5" stores 5.
        if (ymd.isEmpty()) {
            if (!allDigits(value))
                return fail(where + QStringLiteral("--date: %1 не е дата; ").arg(quoted(value)) +
                            forms);
            if (value.size() != 8) {
                std::int64_t n = 0;
                if (!integer(QStringLiteral("--date"), value, 0,
                             std::numeric_limits<std::int32_t>::max(), n, where))
                    return false;
                m_command.settings.date = std::int32_t(n);
                return true;
            }
            // Eight digits are read as yyyymmdd: "20261213" gives 2026, 12, 13.
            ymd = QStringList{value.left(4), value.mid(4, 2), value.mid(6, 2)};
        }
        const QDate d{ymd.at(0).toInt(), ymd.at(1).toInt(), ymd.at(2).toInt()};
        // The digits alone allow year 0000; a date must be valid and have a year of at least 1.
        if (!d.isValid() || d.year() < 1)
            return fail(where +
                        QStringLiteral("--date: %1 не е съществуваща дата; ").arg(quoted(value)) +
                        forms);
        m_command.settings.date = dateNumber(d);
        return true;
    }

    Command m_command;
    QString m_error;
    bool m_help = false;
    bool m_dump = false;
    bool m_settingsGiven = false;
    bool m_outputGiven = false;
    bool m_offerGiven = false;
    bool m_inOptionsFile = false;
};

} // namespace

// --window mode bypasses the Parser. --window must be the first argument, followed by at most a
// folder or --choose-folder, so "--keep 3 --window" is refused. The Command carries only today's
// date and offer = keep besides what Command starts with.
ParseResult parseArguments(const QStringList &arguments, const QDate &today)
{
    if (arguments.contains(QStringLiteral("--window"))) {
        ParseResult result;
        const QStringList rest = arguments.mid(1);
        if (arguments.first() != QLatin1String("--window") || rest.size() > 1 ||
            (!rest.isEmpty() && rest.first().startsWith(u'-') &&
             rest.first() != QLatin1String("--choose-folder"))) {
            result.error = QStringLiteral("--window се дава сам, по желание с папката на урока: "
                                          "--window [ПАПКА] или --window --choose-folder");
            return result;
        }
        Command command;
        command.action = Action::Window;
        command.settings.date = dateNumber(today);
        command.settings.offer = command.settings.keep;
        if (!rest.isEmpty() && rest.first() == QLatin1String("--choose-folder"))
            command.chooseFolder = true;
        else
            command.folder = rest.isEmpty() ? QStringLiteral(".") : rest.first();
        result.command = command;
        return result;
    }
    Parser parser(today);
    // The result is not needed here: finish() reports any error the pass recorded.
    parser.commandLine(arguments);
    return parser.finish();
}

// Encodes the settings to the file's bytes and hands them to writeWholeFile, which gets the path
// and the error out-parameter.
bool writeSettingsFile(const QString &path, const Settings &settings, QString *error)
{
    return ui::writeWholeFile(path, config::encodeConfiguration(settings), error);
}

// Renders settings as option lines that optionText() can read back: name, switches, counts, the
// four lists, then version and date.
QStringList optionLines(const Settings &s)
{
    // Keep clamped to 1..kEntries is the least number of task values shown, so every kept task's
    // values appear; keep 0 still shows one entry.
    const int tasks = std::clamp(s.keep, 1, kEntries);
    QStringList lines;
    lines << QStringLiteral("--name ") + s.name;
    lines << QStringLiteral("--switches ") + switchText(s.switches);
    lines << QStringLiteral("--keep %1").arg(s.keep);
    lines << QStringLiteral("--offer %1").arg(s.offer);
    const std::pair<const char *, std::pair<const std::array<std::int16_t, kEntries> *, int>>
        lists[] = {
            {"--levels", {&s.levels, shownCount(s.levels, kDefaultLevel, tasks)}},
            {"--delays", {&s.delays, shownCount(s.delays, kDefaultDelay, tasks)}},
            {"--limits", {&s.limits, shownCount(s.limits, kDefaultLimit, tasks)}},
            {"--reading-factors", {&s.factors, shownCount(s.factors, kDefaultFactor, 1)}},
        };
    // Each list is printed only up to its shownCount, relying on parsing to leave the entries that
    // are not printed at their defaults.
    for (const auto &[name, values] : lists) {
        if (values.second > 0)
            lines << QLatin1String(name) + u' ' + listText(*values.first, values.second);
    }
    lines << QStringLiteral("--version %1").arg(s.version);
    // dateText prints a real date as yyyy/mm/dd, which date() accepts, and any other number bare.
    lines << QStringLiteral("--date ") + dateText(s.date);
    return lines;
}

namespace {

// Gives the decoded settings only when the option lines would reproduce them; otherwise stores the
// reason in why, when given, and returns nothing.
std::optional<Settings> exactFrom(const DecodedConfiguration &decoded, qint64 size,
                                  const QString &fileName, QString *why)
{
    auto fail = [&](const QString &reason) -> std::optional<Settings> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // A wrong length and a damaged text length stop here with a reason naming the file; only a
    // sound decode goes on.
    switch (decoded.status) {
    case DecodedConfiguration::WrongLength:
        return fail(QStringLiteral("%1 не е конфигурационен файл: %2 байта вместо %3")
                        .arg(quoted(fileName))
                        .arg(size)
                        .arg(config::kFileSize));
    case DecodedConfiguration::Damaged:
        return fail(QStringLiteral("%1 е повреден: дължината на текста в запис %2 е %3, а "
                                   "най-много е %4")
                        .arg(quoted(fileName))
                        .arg(decoded.damagedRecord)
                        .arg(decoded.textLength)
                        .arg(config::kTextCapacity));
    case DecodedConfiguration::Sound:
        break;
    }
    // The lines, given back to the tool, must be accepted; they then give back the very same
    // settings, and those write the very same bytes unless the file holds more than they carry.
    Parser check{QDate(2000, 1, 1)};
    // Errors land in the Parser and come back through finish(), so the return value is not needed.
    check.optionText(optionLines(decoded.configuration).join(u'\n'), fileName);
    const ParseResult again = check.finish();
    if (!again.command)
        return fail(QStringLiteral("файлът съдържа стойности, които инструментът не приема (") +
                    again.error + u')');
    // Lines that parse can still miss bytes: records holding data the options do not carry mean
    // the dump would not write the same file.
    if (!decoded.uncarriedRecords.isEmpty()) {
        QStringList records;
        for (const int r : decoded.uncarriedRecords)
            records << QString::number(r);
        return fail(QStringLiteral("запис(и) %1 съдържат и данни, които опциите не пренасят")
                        .arg(records.join(QStringLiteral(", "))));
    }
    return decoded.configuration;
}

} // namespace

// fileSize below 0 means the size in messages is the length of bytes.
std::optional<Settings> exactSettings(const QByteArray &bytes, const QString &fileName,
                                      QString *why, qint64 fileSize)
{
    return exactFrom(config::decodeConfiguration(bytes), fileSize >= 0 ? fileSize : bytes.size(),
                     fileName, why);
}

// Shows a file as option lines; only a file that does not decode gives an empty text with the
// reason in error.
QString dumpText(const QByteArray &bytes, const QString &fileName, QString *error, qint64 fileSize)
{
    const DecodedConfiguration decoded = config::decodeConfiguration(bytes);
    QString why;
    const std::optional<Settings> exact =
        exactFrom(decoded, fileSize >= 0 ? fileSize : bytes.size(), fileName, &why);
    // A file that decodes but is not exact is still shown, with a warning line after the options.
    if (decoded.status != DecodedConfiguration::Sound) {
        if (error) *error = why;
        return QString();
    }
    const QStringList lines = optionLines(decoded.configuration);
    QString warning;
    if (!exact) {
        // The uncarried-records reason starts with "запис", and only that case is told it will not
        // rewrite the file byte for byte; other reasons are shown as they are.
        warning =
            why.startsWith(QLatin1String("запис"))
                ? QStringLiteral("# ВНИМАНИЕ: тези опции не записват файла байт по байт: ") + why
                : QStringLiteral("# ВНИМАНИЕ: ") + why;
    }
    // The header starts with '#', so the whole output can be saved and read back with --options,
    // since optionText skips such lines.
    QString out = QStringLiteral("# Настройки от %1; дайте ги обратно с --options ФАЙЛ\n")
                      .arg(quoted(fileName));
    out += lines.join(u'\n') + u'\n';
    if (!warning.isEmpty()) out += warning + u'\n';
    return out;
}

// Empty when the name matches the lesson's exactly; otherwise a warning that the lesson would
// refuse the file, noting when only letter case differs.
QString nameWarning(const QString &name, const QString &lessonName)
{
    if (name == lessonName) return QString();
    return QStringLiteral("внимание: урокът се казва %1, а файлът ще носи името %2%3; урокът не "
                          "би приел такъв файл и ще започне без настройки (съобщение за липсващ "
                          "файл)")
        .arg(quoted(lessonName), quoted(name),
             name.compare(lessonName, Qt::CaseInsensitive) == 0
                 ? QStringLiteral(" (малките и главните букви се различават)")
                 : QString());
}

// Opens the path read-only and reads at most maxBytes of a regular file, reporting its full size
// from fstat so callers can spot a larger file. Any other kind of file, a missing one or one that
// cannot be opened gives ok false with a message.
FileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    FileRead out;
    if (path.isEmpty()) {
        out.error = QStringLiteral("липсва име на файл");
        return out;
    }
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the file's kind is then checked
    // on the very file opened.
    const QByteArray native = QFile::encodeName(path);
    // O_CLOEXEC keeps the descriptor out of any child process started later.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        out.error =
            QStringLiteral("файлът %1 не може да бъде прочетен (%2)")
                .arg(quoted(path), code == ENOENT ? QStringLiteral("няма такъв файл")
                                   : code == EACCES ? QStringLiteral("няма право за четене")
                                                    : QString::fromLocal8Bit(std::strerror(code)));
        return out;
    }
    struct stat st
    {
    };
    // When fstat fails, st stays zeroed, S_ISDIR is false, and the message is the one for a file
    // that is not regular.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.error = S_ISDIR(st.st_mode)
                        ? QStringLiteral("%1 е папка, а не файл").arg(quoted(path))
                        : QStringLiteral("%1 не е обикновен файл (а канал, устройство или "
                                         "гнездо); чете се само обикновен файл")
                              .arg(quoted(path));
        ::close(fd);
        return out;
    }
    out.size = st.st_size;
    // Never asks for more than the file's size, so the buffer stays small for small files.
    const qint64 wanted = std::min<qint64>(maxBytes, st.st_size);
    out.bytes.resize(wanted);
    qint64 got = 0;
    // Loops over partial reads and retries on EINTR; an early end of file or an error ends the
    // loop.
    while (got < wanted) {
        const ssize_t n = ::read(fd, out.bytes.data() + got, std::size_t(wanted - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    // Trims the buffer to the bytes read; ok is set even when fewer than the file's size arrived.
    out.bytes.truncate(got);
    out.ok = true;
    return out;
}

// The text shown for -h or --help. Its ranges and defaults are written out by hand and do not come
// from the constants, so it must be updated along with them.
QString helpText()
{
    return QStringLiteral(
        "zorvik-setup — настройка на електронния урок (режим Настройка)\n"
        "\n"
        "Записва конфигурационния файл на урока (ИМЕ.ZFG, 600 байта), който урокът чете при\n"
        "пускане, или показва съдържанието на такъв файл като опции.\n"
        "\n"
        "Употреба:\n"
        "  zorvik-setup [ОПЦИИ] [-o ФАЙЛ]     записва файла\n"
        "  zorvik-setup --dump ФАЙЛ           показва файла като опции\n"
        "  zorvik-setup --options ОПЦИИ.txt   чете опциите от файл (по една на ред)\n"
        "  zorvik-setup --window [ПАПКА]      отваря прозореца за настройка на урока в ПАПКА\n"
        "                                     (по подразбиране текущата)\n"
        "  zorvik-setup --window --choose-folder  първо пита за папката на урока\n"
        "\n"
        "Урок и файл:\n"
        "  --name ИМЕ        име на урока (по подразбиране името на урока в папката на файла,\n"
        "                    KAVRI4 за папка без свой урок); от 1 до 15 латински букви, цифри,\n"
        "                    „_“ или „-“. Трябва да съвпада точно с името на урока,\n"
        "                    включително малки и главни букви, иначе урокът не приема файла.\n"
        "  -o, --output ФАЙЛ къде да се запише файлът (по подразбиране ИМЕ.ZFG в текущата\n"
        "                    папка). Файлът се поставя в директорията на урока.\n"
        "\n"
        "Превключватели (1..40):\n"
        "  --switches СПИСЪК включва изброените превключватели, всички други са изключени.\n"
        "                    Номера и обхвати със запетая: 1,3-26. \"none\" изключва всички.\n"
        "                    Без тази опция всички са изключени и урокът е заключен.\n"
        "                    Урокът чете 1 и 3..26 (достъп до плана, задачите, речника,\n"
        "                    менютата, лентите) и 31 (кодирани текстове; оставете го изключен).\n"
        "\n"
        "Задачи:\n"
        "  --keep N          колко задачи остават в каталога (0..40, по подразбиране 15);\n"
        "                    останалите се махат от края. Повече от каталога не маха нищо.\n"
        "  --offer N         колко от тях се предлагат в списъка със задачи (0..40, не повече\n"
        "                    от --keep; по подразбиране колкото --keep). Другите се добавят\n"
        "                    към списъка с менюто \"+ M задачи\" (превключвател 14).\n"
        "  --level K=V       ниво на задача K (1..40): цифра 0..9. Ниво 2 умножава времената\n"
        "                    по 10, ниво 3..9 — по 1000. По подразбиране 1.\n"
        "  --delay K=S       след колко секунди (преди умножението по нивото) задача K дава\n"
        "                    допълнителното упътване; 0..32767, по подразбиране 20.\n"
        "  --limit K=S       време за решаване на задача K в секунди (преди умножението по\n"
        "                    нивото); 0..32767, по подразбиране 60. Време 0 заключва задачата.\n"
        "  --levels V1,V2,...  --delays S1,S2,...  --limits S1,S2,...\n"
        "                    същото за задачи 1, 2, 3, ... наред (до 40 стойности).\n"
        "\n"
        "Време за четене на точките от плана:\n"
        "  --reading K=F     коефициент F (0..32767) за точка K (1..40) от плана. Времето за\n"
        "                    четене става (брой знаци на текста × F) / 100 + 2 секунди:\n"
        "                    F = 1 дава около 12..27 s за текст от 1000..2500 знака, F = 0 — 2 s.\n"
        "                    По подразбиране F = 1.\n"
        "  --reading-factors F1,F2,...  същото за точки 1, 2, 3, ... наред.\n"
        "\n"
        "Версия:\n"
        "  --version N       номер на версията по 100: 150 е версия 1.5, 96 е .96\n"
        "                    (по подразбиране версията на урока: 96 за KAVRI4).\n"
        "  --date ГГГГ/ММ/ДД дата на версията (по подразбиране днешната); приема се и\n"
        "                    ГГГГ-ММ-ДД или ГГГГММДД. Файлът я пази като число ГГГГММДД\n"
        "                    (2026/12/13 -> 20261213) и заглавието на урока го показва така.\n"
        "\n"
        "Други:\n"
        "  --dump ФАЙЛ       показва файла като опции, по една на ред; записани във файл и\n"
        "                    дадени обратно с --options, те записват същите байтове.\n"
        "  --options ФАЙЛ    чете опции от текстов файл (UTF-8): по една на ред, \"--name "
        "KAVRI4\"\n"
        "                    или \"--name=KAVRI4\"; празните редове и редовете с # се пропускат.\n"
        "  -h, --help        този текст.\n"
        "\n"
        "Опциите се прилагат отляво надясно; по-късната надделява (--levels 1,2 --level 1=3\n"
        "дава ниво 3 на задача 1). Стойност може да се даде и като --опция=стойност.\n"
        "\n"
        "При грешна стойност програмата казва какво не е наред на един ред, излиза с код 1 и\n"
        "не записва нищо. Файлът се записва изцяло или изобщо не се променя.\n"
        "\n"
        "Пример:\n"
        "  zorvik-setup --switches 1,3-26 --keep 15 --offer 10 --levels 1,1,2 \\\n"
        "               --limit 1=20 --delay 1=5 --version 150 --date 2026/12/13\n");
}

} // namespace zorvik::setup
