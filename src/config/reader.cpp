#include "reader.h"

#include "configuration.h"
#include "core/numtext.h"
#include "messages.h"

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

// The catalogue keeps `keep` tasks: labels are only removed, never added, and item 0 (the
// offered count) always stays.
void shortenCatalogue(LessonState &state, std::int32_t keep)
{
    QStringList &catalogue = state.uslowieL[0];
    while (catalogue.size() > 1 && state.catalogueSize() > keep)
        catalogue.removeLast();
}

void applySwitches(LessonState &state, const Configuration &c)
{
    for (int k = 0; k < kEntries; ++k)
        setItem(state.switchList, k + 1,
                c.switches[std::size_t(k)] ? QStringLiteral("1") : QStringLiteral("0"));
}

// Per-task values, for the tasks the catalogue keeps.
template <typename Convert>
void applyTaskValues(QStringList &list, const std::array<std::int16_t, kEntries> &values,
                     int taskCount, Convert convert)
{
    const int last = std::min(kEntries, taskCount);
    for (int k = 0; k < last; ++k)
        setItem(list, k + 1, convert(values[std::size_t(k)]));
}

QString plain(std::int16_t v)
{
    return QString::number(v);
}

// Levels, the offered count and the task list.
void applyOffer(LessonState &state, const Configuration &c, int taskCount, ConfigOutcome &out)
{
    applyTaskValues(state.wremena[content::Levels], c.levels, taskCount,
                    [](std::int16_t v) { return QString::number(v % 10); });

    const std::int32_t n = c.offer;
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

// Reading time of plan entry k + 1 = trunc(c * factor / 100) + 2, c being the length of the
// entry's text in characters.
void applyReadingTimes(LessonState &state, const Configuration &c)
{
    const int last = std::min(kEntries, state.planCount());
    for (int k = 0; k < last; ++k) {
        const std::int64_t length = content::item(state.podtochki, k + 1).size();
        const std::int64_t time = length * c.factors[std::size_t(k)] / 100 + 2; // toward zero
        state.setReadingTime(k + 1, QString::number(time));
    }
}

} // namespace

ConfigOutcome applyConfiguration(const QByteArray &bytes, LessonState &state)
{
    const DecodedConfiguration decoded = decodeConfiguration(bytes);
    ConfigOutcome out;
    switch (decoded.status) {
    case DecodedConfiguration::WrongLength:
        out.status = ConfigOutcome::WrongLength;
        return out;
    case DecodedConfiguration::Damaged:
        out.status = ConfigOutcome::Damaged;
        return out;
    case DecodedConfiguration::Sound:
        break;
    }
    return applyConfiguration(decoded.configuration, state);
}

ConfigOutcome applyConfiguration(const Configuration &c, LessonState &state)
{
    ConfigOutcome out;
    // The name comes first: a file for another lesson must change nothing else. The name read
    // is kept even then (List_Ur(3) item 1).
    state.setNameRead(c.name);
    if (c.name != state.lessonName()) {
        out.status = ConfigOutcome::WrongName;
        return out;
    }

    // The catalogue is shortened before anything per task is stored: the task count that
    // bounds the levels, delays and time limits, and the offered count, is the kept one.
    shortenCatalogue(state, c.keep);
    const int taskCount = std::max(0, state.catalogueSize());

    // Then the records in file order.
    applySwitches(state, c);

    applyOffer(state, c, taskCount, out);

    applyTaskValues(state.wremena[content::GuidanceDelays], c.delays, taskCount, plain);
    state.setVersionText(ui::leadingBlank(c.version));

    applyTaskValues(state.wremena[content::TimeLimits], c.limits, taskCount, plain);
    state.setNameRead(c.name);
    state.setVersionDate(ui::leadingBlank(c.date));

    applyReadingTimes(state, c);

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

    // Lesson_Name + ".ZFG" in the current directory, letter case not counting.
    const QString fileName = findConfigFile(QString(), state.lessonName() + QStringLiteral(".ZFG"));
    if (ReportFileStatus(fileName) == 0) {
        failed.status = ConfigOutcome::Missing;
        return report(failed);
    }
    // The size is told before the file is opened, so that a file of the wrong length is never
    // read at all.
    if (QFileInfo(fileName).size() != kFileSize) {
        failed.status = ConfigOutcome::WrongLength;
        return report(failed);
    }
    // The file is opened for reading only. Its mode is never changed, not even the
    // read-only state (the file may be shared, or reached through a link to a file elsewhere).
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // Present but unreadable (no right to read it): it cannot be used, as a damaged file
        // cannot, and is told the same way.
        failed.status = ConfigOutcome::Damaged;
        return report(failed);
    }
    // One byte more than a sound file holds, so that a file that grew since its size was told is
    // seen.
    const QByteArray bytes = file.read(kFileSize + 1);
    file.close();
    return report(applyConfiguration(bytes, state));
}

} // namespace zorvik::config
