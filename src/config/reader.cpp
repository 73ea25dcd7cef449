#include "reader.h"

#include "configformat.h"
#include "messages.h"
#include "ui/numtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zorvik::config {

using content::LessonState;
using content::setItem;

int ReportFileStatus(const QString &filespec)
{
    if (filespec.isEmpty()) return 0;
    const QFileInfo info(filespec);
    return info.exists() && info.isFile() ? 1 : 0;
}

QString findConfigFile(const QString &folder, const QString &fileName)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    auto inFolder = [&](const QString &name) {
        return folder.isEmpty() ? name : dir.filePath(name);
    };
    if (ReportFileStatus(inFolder(fileName))) return inFolder(fileName);
    // Lessons come from computers where letter case never matters in a name: "kavri4.zfg" and
    // "Kavri4.ZFG" stand for KAVRI4.ZFG.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0) return inFolder(name);
    }
    return inFolder(fileName);
}

int messageCode(ConfigOutcome::Status status)
{
    switch (status) {
    case ConfigOutcome::Missing:
    case ConfigOutcome::WrongName:
        return NoConfiguration;
    case ConfigOutcome::WrongLength:
    case ConfigOutcome::Damaged:
        return UnfitConfiguration;
    case ConfigOutcome::Applied:
        break;
    }
    return 0;
}

namespace {

// Record 1: the catalogue keeps n tasks; labels are only removed, never added, and item 0
// (the offered count) always stays.
void shortenCatalogue(LessonState &state, std::int32_t keep)
{
    QStringList &catalogue = state.uslowieL[0];
    while (catalogue.size() > 1 && state.catalogueSize() > keep)
        catalogue.removeLast();
}

// Record 1: switch k + 1 is the lowest bit of v[k].
void applySwitches(LessonState &state, const Record &record)
{
    for (int k = 0; k < kValueCount; ++k)
        setItem(state.switchList, k + 1,
                (record.values[k] & 1) ? QStringLiteral("1") : QStringLiteral("0"));
}

// Records 2 to 4: per-task values for the tasks the catalogue keeps.
template <typename Convert>
void applyTaskValues(QStringList &list, const Record &record, int taskCount, Convert convert)
{
    const int last = std::min(kValueCount, taskCount);
    for (int k = 0; k < last; ++k)
        setItem(list, k + 1, convert(record.values[k]));
}

QString plain(std::int16_t v)
{
    return QString::number(v);
}

// Record 2: levels, the offered count and the task list.
void applyOffer(LessonState &state, const Record &record, int taskCount, ConfigOutcome &out)
{
    applyTaskValues(state.wremena[content::Levels], record, taskCount,
                    [](std::int16_t v) { return QString::number(v % 10); });

    const std::int32_t n = record.count;
    const int offered = n < 0 ? 0 : int(std::min<std::int32_t>(n, taskCount));
    QStringList &catalogue = state.uslowieL[0];
    setItem(catalogue, 0, QString::number(offered));
    out.taskListGiven = true;
    out.offeredLabels = catalogue.mid(1, offered);
    if (out.offeredLabels.size() < catalogue.size()) {
        const qsizetype m = catalogue.size() - out.offeredLabels.size() - 1;
        out.moreCaption = QStringLiteral("+ ") + QString::number(m) + QStringLiteral(" задачи");
    } else {
        out.moreCaption = QStringLiteral("Допълнително");
    }
}

// Record 5: reading time of plan entry k + 1 = trunc(c * v[k] / 100) + 2, c being the length
// of the entry's text in characters.
void applyReadingTimes(LessonState &state, const Record &record)
{
    const int last = std::min(kValueCount, state.planCount());
    for (int k = 0; k < last; ++k) {
        const std::int64_t c = content::item(state.podtochki, k + 1).size();
        const std::int64_t time = c * record.values[k] / 100 + 2; // truncates toward zero
        state.setReadingTime(k + 1, QString::number(time));
    }
}

} // namespace

ConfigOutcome applyConfiguration(const QByteArray &bytes, LessonState &state)
{
    ConfigOutcome out;
    const std::optional<Records> records = decodeFile(bytes);
    if (!records) {
        out.status = ConfigOutcome::WrongLength;
        return out;
    }
    for (const Record &r : *records) {
        if (!r.textLengthValid()) {
            out.status = ConfigOutcome::Damaged;
            return out;
        }
    }
    auto record = [&](int r) -> const Record & { return (*records)[std::size_t(r - 1)]; };

    // Step 4: the name, kept in List_Ur(3) item 1 even when it does not match.
    const QString name = decodeName(record(kLimitRecord));
    state.setNameRead(name);
    if (name != state.lessonName()) {
        out.status = ConfigOutcome::WrongName;
        return out;
    }

    // Step 5: the catalogue keeps record 1's count of tasks.
    shortenCatalogue(state, record(kSwitchRecord).count);
    const int taskCount = std::max(0, state.catalogueSize());

    // Step 6: records 1 to 6 in order.
    applySwitches(state, record(kSwitchRecord));

    applyOffer(state, record(kLevelRecord), taskCount, out);

    applyTaskValues(state.wremena[content::GuidanceDelays], record(kDelayRecord), taskCount, plain);
    state.setVersionText(ui::leadingBlank(record(kDelayRecord).count));

    applyTaskValues(state.wremena[content::TimeLimits], record(kLimitRecord), taskCount, plain);
    state.setNameRead(name);
    state.setVersionDate(ui::leadingBlank(record(kLimitRecord).count));

    applyReadingTimes(state, record(kReadingRecord));
    // Record 6 carries nothing.

    out.status = ConfigOutcome::Applied;
    return out;
}

ConfigOutcome readConfiguration(LessonState &state, QWidget *messageParent)
{
    auto report = [&](ConfigOutcome outcome) {
        if (const int code = messageCode(outcome.status)) Greska_Otgowor1(code, messageParent);
        return outcome;
    };
    ConfigOutcome failed;

    // Step 1: Lesson_Name + ".ZFG" in the current directory, letter case not counting.
    const QString fileName = findConfigFile(QString(), state.lessonName() + QStringLiteral(".ZFG"));
    if (ReportFileStatus(fileName) == 0) {
        failed.status = ConfigOutcome::Missing;
        return report(failed);
    }
    // Step 2: exactly 600 bytes.
    if (QFileInfo(fileName).size() != kFileSize) {
        failed.status = ConfigOutcome::WrongLength;
        return report(failed);
    }
    // Step 3: the file is opened for reading only. Its mode is never changed, not even the
    // read-only state (the file may be shared, or reached through a link to a file elsewhere).
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // Present but unreadable (no right to read it): it cannot be used, as a damaged file
        // cannot, and is told the same way.
        failed.status = ConfigOutcome::Damaged;
        return report(failed);
    }
    // One byte more than a sound file holds, so that a file that grew since step 2 is seen.
    const QByteArray bytes = file.read(kFileSize + 1);
    file.close();
    return report(applyConfiguration(bytes, state));
}

} // namespace zorvik::config
