// The configuration reader fed arbitrary bytes as the file: any length as it comes, and the same
// bytes spread over exactly 600 bytes, once with every field wild and once with the text lengths
// kept within 15 and record 4 naming the lesson, so that the wild values reach every record.
//
// Every outcome is checked against a model of the file's rules written here on its own (its
// own little-endian reading, its own list edits): the status, every value applied to the
// lesson's lists (switches, catalogue, offered labels and caption, level digits, delays, time
// limits, reading times, name, version and date) and that nothing else changed. The same bytes
// are also read through the file layer: written as the lesson's file, under a letter case
// chosen by the input, into a temporary folder made the current directory, and read with the
// message the lesson would show. The typed decoder beneath the reader is checked against the
// model on the same bytes.

#include "config/configformat.h"
#include "config/configuration.h"
#include "config/reader.h"
#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "core/cp1251.h"
#include "fuzzcheck.h"
#include "ui/prompt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace zorvik;

namespace {

const content::LessonState &lesson()
{
    static const content::LessonState built = content::builtInLesson();
    return built;
}

// --- the model -------------------------------------------------------------------------------

struct ModelRecord
{
    std::array<std::int16_t, 40> v{};
    std::int32_t n = 0;
    int length = 0;
    QString text; // unscrambled, first min(length, 15) characters
};

std::uint32_t littleEndian(const QByteArray &b, int at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(b[at + i]);
    return value;
}

ModelRecord modelRecord(const QByteArray &file, int r)
{
    const int base = (r - 1) * 100;
    ModelRecord m;
    for (int k = 0; k < 40; ++k)
        m.v[std::size_t(k)] = std::int16_t(std::uint16_t(littleEndian(file, base + 2 * k, 2)));
    m.n = std::int32_t(littleEndian(file, base + 80, 4));
    m.length = std::uint8_t(file[base + 84]);
    for (int i = 1; i <= std::min(m.length, 15); ++i) {
        // key(i) = (i + 73) mod 229, the scrambling the lesson and the setup tool share
        const auto key = std::uint8_t((i + 73) % 229);
        m.text.append(ui::fromCp1251Byte(std::uint8_t(file[base + 84 + i]) ^ key));
    }
    return m;
}

void put(QStringList &list, qsizetype index, const QString &value)
{
    while (list.size() <= index)
        list.append(QString());
    list[index] = value;
}

QString blankNumber(std::int32_t n)
{
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

struct Expected
{
    config::ConfigOutcome::Status status;
    content::LessonState state;
    QStringList labels;
    QString caption;
};

Expected model(const QByteArray &file)
{
    Expected e{config::ConfigOutcome::Applied, lesson(), {}, {}};
    if (file.size() != 600) {
        e.status = config::ConfigOutcome::WrongLength;
        return e;
    }
    std::array<ModelRecord, 7> rec;
    for (int r = 1; r <= 6; ++r) {
        rec[std::size_t(r)] = modelRecord(file, r);
        if (rec[std::size_t(r)].length > 15) {
            e.status = config::ConfigOutcome::Damaged;
            return e;
        }
    }
    content::LessonState &s = e.state;
    const QString name = rec[4].text;
    put(s.listUr3, 1, name);
    if (name != QStringLiteral("KAVRI4")) {
        e.status = config::ConfigOutcome::WrongName;
        return e;
    }
    QStringList &catalogue = s.uslowieL[0];
    while (catalogue.size() > 1 && catalogue.size() - 1 > rec[1].n)
        catalogue.removeLast();
    const int tasks = int(catalogue.size()) - 1;
    const int perTask = std::min(40, tasks);

    for (int k = 0; k < 40; ++k)
        put(s.switchList, k + 1, QString::number(rec[1].v[std::size_t(k)] & 1));

    for (int k = 0; k < perTask; ++k)
        put(s.wremena[4], k + 1, QString::number(rec[2].v[std::size_t(k)] % 10));
    const int offered = rec[2].n < 0 ? 0 : std::min(rec[2].n, tasks);
    put(catalogue, 0, QString::number(offered));
    e.labels = catalogue.mid(1, offered);
    e.caption = QStringLiteral("+ %1 задачи").arg(tasks - offered);

    for (int k = 0; k < perTask; ++k)
        put(s.wremena[0], k + 1, QString::number(rec[3].v[std::size_t(k)]));
    put(s.listUr3, 3, blankNumber(rec[3].n));

    for (int k = 0; k < perTask; ++k)
        put(s.wremena[1], k + 1, QString::number(rec[4].v[std::size_t(k)]));
    put(s.listUr3, 10, blankNumber(rec[4].n));

    const int plan = std::min(40, int(s.planZorvik.size()) - 1);
    for (int k = 0; k < plan; ++k) {
        const std::int64_t c = s.podtochki.value(k + 1).size();
        put(s.wremena[2], k + 1, QString::number(c * rec[5].v[std::size_t(k)] / 100 + 2));
    }
    return e;
}

// --- the checks ------------------------------------------------------------------------------

bool sameStores(const content::LessonState &a, const content::LessonState &b)
{
    return a.switchList == b.switchList && a.uslowieL == b.uslowieL && a.wremena == b.wremena &&
           a.listUr3 == b.listUr3 && a.listUr1 == b.listUr1 && a.podtochki == b.podtochki &&
           a.planZorvik == b.planZorvik && a.spiGr == b.spiGr;
}

void check(const QByteArray &file)
{
    content::LessonState state = lesson();
    const config::ConfigOutcome out = config::applyConfiguration(file, state);
    const Expected e = model(file);
    FUZZ_REQUIRE(out.status == e.status);
    FUZZ_REQUIRE(sameStores(state, e.state));
    FUZZ_REQUIRE(out.taskListGiven == (e.status == config::ConfigOutcome::Applied));
    if (e.status == config::ConfigOutcome::Applied) {
        FUZZ_REQUIRE(out.offeredLabels == e.labels);
        FUZZ_REQUIRE(out.moreCaption == e.caption);
    }
}

// The typed decoder against the model's reading of the same bytes: the status (and the damaged
// record), every value of a sound file, and the records it says hold more than it carries being
// exactly those that its encoding does not give back.
void checkDecoded(const QByteArray &file)
{
    const config::DecodedConfiguration d = config::decodeConfiguration(file);
    if (file.size() != 600) {
        FUZZ_REQUIRE(d.status == config::DecodedConfiguration::WrongLength);
        return;
    }
    std::array<ModelRecord, 7> rec;
    int damaged = 0;
    for (int r = 1; r <= 6; ++r) {
        rec[std::size_t(r)] = modelRecord(file, r);
        if (damaged == 0 && rec[std::size_t(r)].length > 15) damaged = r;
    }
    if (damaged) {
        FUZZ_REQUIRE(d.status == config::DecodedConfiguration::Damaged);
        FUZZ_REQUIRE(d.damagedRecord == damaged);
        FUZZ_REQUIRE(d.textLength == rec[std::size_t(damaged)].length);
        return;
    }
    FUZZ_REQUIRE(d.status == config::DecodedConfiguration::Sound);
    const config::Configuration &c = d.configuration;
    for (std::size_t k = 0; k < 40; ++k) {
        FUZZ_REQUIRE(c.switches[k] == ((rec[1].v[k] & 1) != 0));
        FUZZ_REQUIRE(c.levels[k] == rec[2].v[k]);
        FUZZ_REQUIRE(c.delays[k] == rec[3].v[k]);
        FUZZ_REQUIRE(c.limits[k] == rec[4].v[k]);
        FUZZ_REQUIRE(c.factors[k] == rec[5].v[k]);
    }
    FUZZ_REQUIRE(c.keep == rec[1].n && c.offer == rec[2].n);
    FUZZ_REQUIRE(c.version == rec[3].n && c.date == rec[4].n);
    FUZZ_REQUIRE(c.name == rec[4].text);
    const QByteArray again = config::encodeConfiguration(c);
    FUZZ_REQUIRE(again.size() == 600);
    for (int r = 1; r <= 6; ++r) {
        const bool same = again.mid((r - 1) * 100, 100) == file.mid((r - 1) * 100, 100);
        FUZZ_REQUIRE(same != d.uncarriedRecords.contains(r));
    }
}

// Answers every message OK and keeps its text.
class Recorder final : public ui::Prompt
{
  public:
    QStringList texts;
    ui::Answer ask(QWidget *, const ui::Message &message) override
    {
        texts.append(message.text);
        return ui::Answer::Ok;
    }
};

// The file layer: the bytes as the lesson's file in an empty current directory.
void checkFile(const QByteArray &file, std::uint8_t caseChoice)
{
    static QTemporaryDir *dir = new QTemporaryDir;
    static const QString home = QDir::currentPath();
    FUZZ_REQUIRE(dir->isValid());
    QDir folder(dir->path());
    for (const QString &old : folder.entryList(QDir::Files))
        folder.remove(old);
    static const std::array<const char *, 4> names = {"KAVRI4.ZFG", "kavri4.zfg", "Kavri4.Zfg",
                                                      "KAVRI4.ZFG.old"};
    const QString name = QString::fromLatin1(names[caseChoice % names.size()]);
    {
        QFile f(folder.filePath(name));
        FUZZ_REQUIRE(f.open(QIODevice::WriteOnly));
        FUZZ_REQUIRE(f.write(file) == file.size());
    }
    FUZZ_REQUIRE(QDir::setCurrent(dir->path()));
    Recorder recorder;
    ui::setPrompt(&recorder);
    content::LessonState state = lesson();
    const config::ConfigOutcome out = config::readConfiguration(state);
    ui::setPrompt(nullptr);
    FUZZ_REQUIRE(QDir::setCurrent(home));

    // Another name is no configuration file: message 1, nothing read. Otherwise the file layer
    // gives what the bytes give, with the message of that outcome.
    const bool found = !name.endsWith(QLatin1String(".old"));
    const Expected e =
        found ? model(file) : Expected{config::ConfigOutcome::Missing, lesson(), {}, {}};
    FUZZ_REQUIRE(out.status == e.status);
    FUZZ_REQUIRE(sameStores(state, e.state));
    const int code = config::messageCode(out.status);
    FUZZ_REQUIRE(recorder.texts.size() == (code ? 1 : 0));
    if (code)
        FUZZ_REQUIRE(recorder.texts[0].startsWith(QString::number(code) + QStringLiteral("\r\n")));
}

} // namespace

// The lesson's pictures are pixmaps, which want a GUI application even before they are decoded.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    check(raw);
    checkDecoded(raw);
    if (size == 0) return 0;

    QByteArray file(config::kFileSize, '\0');
    for (int i = 0; i < config::kFileSize; ++i)
        file[i] = char(data[std::size_t(i) % size]);
    check(file);
    checkDecoded(file);

    std::optional<config::Records> records = config::decodeFile(file);
    FUZZ_REQUIRE(records.has_value());
    for (config::Record &r : *records)
        r.textLength = std::uint8_t(r.textLength % (config::kTextCapacity + 1));
    FUZZ_REQUIRE(config::encodeName((*records)[config::kLimitRecord - 1], lesson().lessonName()));
    const QByteArray fitting = config::encodeFile(*records);
    FUZZ_REQUIRE(fitting.size() == config::kFileSize);
    FUZZ_REQUIRE(config::decodeFile(fitting) == records);
    check(fitting);
    checkDecoded(fitting);

    // Through a real file: the input as it comes when it is not 600 bytes long, else the
    // fitting file (so that the file layer reaches the applied records too).
    checkFile(size == std::size_t(config::kFileSize) ? raw : (data[0] & 4 ? fitting : raw),
              data[size - 1]);
    return 0;
}
