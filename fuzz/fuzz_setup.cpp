// The setup tool's two readers of outside bytes. The input as an options file given with
// --options (through a real file): it is either refused with one line that says why, or the
// settings it gives write a file that the tool reads back as the same settings and that its
// own option lines, given back with --options, write byte for byte. The input as a file to
// --dump (as it comes, and spread over 600 bytes with sound text lengths): either refused with
// one line, or its option lines, given back with --options, write the very same bytes unless
// the dump warns that they cannot.

#include "config/configformat.h"
#include "config/configuration.h"
#include "fuzzcheck.h"
#include "setupoptions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <optional>

using namespace zorvik;

namespace {

const QDate kToday(2026, 12, 13);

QString writeOptions(const QByteArray &bytes)
{
    static QTemporaryDir *dir = new QTemporaryDir;
    FUZZ_REQUIRE(dir->isValid());
    const QString path = QDir(dir->path()).filePath(QStringLiteral("options.txt"));
    QFile f(path);
    FUZZ_REQUIRE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_REQUIRE(f.write(bytes) == bytes.size());
    return path;
}

setup::ParseResult parseOptions(const QByteArray &bytes)
{
    const setup::ParseResult r =
        setup::parseArguments({QStringLiteral("--options"), writeOptions(bytes)}, kToday);
    if (!r.command) {
        FUZZ_REQUIRE(!r.error.isEmpty());
        FUZZ_REQUIRE(!r.error.contains(QLatin1Char('\n')));
    }
    return r;
}

void checkOptions(const QByteArray &bytes)
{
    const setup::ParseResult r = parseOptions(bytes);
    if (!r.command || r.command->action != setup::Action::Write) return;
    const setup::Settings &s = r.command->settings;
    const QByteArray file = config::encodeConfiguration(s);
    FUZZ_REQUIRE(file.size() == config::kFileSize);
    const config::DecodedConfiguration decoded = config::decodeConfiguration(file);
    FUZZ_REQUIRE(decoded.status == config::DecodedConfiguration::Sound);
    FUZZ_REQUIRE(decoded.uncarriedRecords.isEmpty());
    FUZZ_REQUIRE(decoded.configuration == s);

    const setup::ParseResult again =
        parseOptions(setup::optionLines(s).join(QLatin1Char('\n')).toUtf8());
    FUZZ_REQUIRE(again.command.has_value());
    FUZZ_REQUIRE(again.command->settings == s);
    FUZZ_REQUIRE(config::encodeConfiguration(again.command->settings) == file);
}

void checkDump(const QByteArray &bytes)
{
    QString error;
    const QString text = setup::dumpText(bytes, QStringLiteral("F.ZFG"), &error);
    // The sound file, read on its own: its size and every text length (the tool decodes it
    // with the lesson's decoder, which this does not use).
    bool sound = bytes.size() == config::kFileSize;
    for (int r = 0; sound && r < config::kRecordCount; ++r)
        sound = std::uint8_t(bytes[r * config::kRecordSize + config::kLengthOffset]) <=
                config::kTextCapacity;
    if (text.isEmpty()) {
        FUZZ_REQUIRE(!sound);
        FUZZ_REQUIRE(!error.isEmpty());
        FUZZ_REQUIRE(!error.contains(QLatin1Char('\n')));
        return;
    }
    FUZZ_REQUIRE(sound);
    if (text.contains(QStringLiteral("# ВНИМАНИЕ"))) return;
    const setup::ParseResult r = parseOptions(text.toUtf8());
    FUZZ_REQUIRE(r.command.has_value());
    FUZZ_REQUIRE(config::encodeConfiguration(r.command->settings) == bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    checkOptions(raw);
    checkDump(raw);
    if (size == 0) return 0;
    QByteArray file(config::kFileSize, '\0');
    for (int i = 0; i < config::kFileSize; ++i)
        file[i] = char(data[std::size_t(i) % size]);
    std::optional<config::Records> records = config::decodeFile(file);
    FUZZ_REQUIRE(records.has_value());
    for (config::Record &r : *records)
        r.textLength = std::uint8_t(r.textLength % (config::kTextCapacity + 1));
    checkDump(config::encodeFile(*records));
    return 0;
}
