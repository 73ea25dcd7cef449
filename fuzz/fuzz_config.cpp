// The configuration reader fed arbitrary bytes as the file: any length as it comes, and the same
// bytes spread over exactly 600 bytes, once with every field wild and once with the text lengths
// kept within 15 and record 4 naming the lesson, so that the wild values reach every record.

#include "config/configformat.h"
#include "config/reader.h"
#include "content/lessonstate.h"
#include "fuzzcheck.h"

#include <QGuiApplication>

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

bool unchanged(const content::LessonState &s)
{
    const content::LessonState &b = lesson();
    return s.switchList == b.switchList && s.uslowieL[0] == b.uslowieL[0] &&
           s.wremena == b.wremena && s.listUr3 == b.listUr3;
}

void check(const QByteArray &file)
{
    content::LessonState state = lesson();
    const config::ConfigOutcome out = config::applyConfiguration(file, state);

    if (file.size() != config::kFileSize) {
        FUZZ_REQUIRE(out.status == config::ConfigOutcome::WrongLength);
        FUZZ_REQUIRE(unchanged(state));
        return;
    }
    FUZZ_REQUIRE(out.status != config::ConfigOutcome::WrongLength);
    if (out.status == config::ConfigOutcome::Damaged) {
        FUZZ_REQUIRE(unchanged(state));
        return;
    }
    if (out.status == config::ConfigOutcome::WrongName) {
        FUZZ_REQUIRE(state.switchList == lesson().switchList);
        FUZZ_REQUIRE(state.uslowieL[0] == lesson().uslowieL[0]);
        return;
    }
    FUZZ_REQUIRE(out.status == config::ConfigOutcome::Applied);
    // Switches are written as "0" or "1"; the catalogue only shrinks; the offered labels are
    // the first labels of the kept catalogue.
    for (int n = 1; n <= 40; ++n) {
        const QString sw = content::item(state.switchList, n);
        FUZZ_REQUIRE(sw == QLatin1String("0") || sw == QLatin1String("1"));
        FUZZ_REQUIRE(state.readSwitch(n) == sw.toInt());
    }
    FUZZ_REQUIRE(state.catalogueSize() <= lesson().catalogueSize());
    FUZZ_REQUIRE(state.catalogueSize() >= 0);
    for (int k = 1; k <= state.catalogueSize(); ++k)
        FUZZ_REQUIRE(state.uslowieL[0][k] == lesson().uslowieL[0][k]);
    FUZZ_REQUIRE(out.offeredLabels.size() <= state.catalogueSize());
    FUZZ_REQUIRE(out.offeredLabels == state.uslowieL[0].mid(1, out.offeredLabels.size()));
    FUZZ_REQUIRE(!out.moreCaption.isEmpty());
    FUZZ_REQUIRE(state.listUr3.value(1) == state.lessonName());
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
    if (size == 0) return 0;

    QByteArray file(config::kFileSize, '\0');
    for (int i = 0; i < config::kFileSize; ++i)
        file[i] = char(data[std::size_t(i) % size]);
    check(file);

    std::optional<config::Records> records = config::decodeFile(file);
    FUZZ_REQUIRE(records.has_value());
    for (config::Record &r : *records)
        r.textLength = std::uint8_t(r.textLength % (config::kTextCapacity + 1));
    FUZZ_REQUIRE(config::encodeName((*records)[config::kLimitRecord - 1], lesson().lessonName()));
    const QByteArray fitting = config::encodeFile(*records);
    FUZZ_REQUIRE(fitting.size() == config::kFileSize);
    FUZZ_REQUIRE(config::decodeFile(fitting) == records);
    check(fitting);
    return 0;
}
