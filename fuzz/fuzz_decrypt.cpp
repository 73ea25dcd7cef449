// The line decoder with switch 31 on, fed arbitrary stored lines (the input read as UTF-8), and
// its round trip: a plain line of Windows-1251 characters, scrambled and decoded, comes back.

#include "content/lessonstate.h"
#include "core/cp1251.h"
#include "fuzzcheck.h"
#include "tasks/decrypt.h"

#include <cstddef>
#include <cstdint>

using namespace zorvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const content::LessonState scrambled = [] {
        content::LessonState s;
        content::setItem(s.switchList, 31, QStringLiteral("1"));
        return s;
    }();
    static const content::LessonState plainLesson;

    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // Switch 31 off: every line comes back unchanged.
    FUZZ_REQUIRE(tasks::Fn_Decrypt(line, plainLesson) == line);

    // Switch 31 on: one character out per stored character after the marker, each with a code.
    const QString decoded = tasks::Fn_Decrypt(line, scrambled);
    FUZZ_REQUIRE(decoded.size() == (line.isEmpty() ? 0 : line.size() - 1));
    for (const QChar c : decoded)
        FUZZ_REQUIRE(ui::cp1251Code(c) >= 0);

    // The round trip, for the same input taken as a plain line of Windows-1251 characters.
    QString plain;
    for (const QChar c : line) {
        if (ui::cp1251Code(c) >= 0) plain.append(c);
    }
    const QChar marker = line.isEmpty() ? QLatin1Char('~') : line.front();
    FUZZ_REQUIRE(tasks::Fn_Decrypt(tasks::encryptLine(plain, marker), scrambled) == plain);
    return 0;
}
