// What the lesson writes from typed text: an answer typed into the answer field (the input read
// as UTF-16 code units, so every kind of character and line break occurs), saved as a task file
// and listed in the exit report. Every line break in the written bytes is CR LF, and every
// character is its one Windows-1251 byte, or, without a code, its notation in the lesson's
// table (printable ASCII), or one "?", which the save then names once among the characters
// the file could not keep; a control character is left out and named. Letters typed as a base
// letter and combining marks are composed first.

#include "core/cp1251.h"
#include "fuzzcheck.h"
#include "lesson/exitreport.h"
#include "tasks/taskrules.h"
#include "ui/linebreaks.h"
#include "ui/textfield.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace zorvik;

namespace {

// Every CR is followed by LF and every LF follows a CR.
void requireCrLf(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') FUZZ_REQUIRE(i + 1 < bytes.size() && bytes[i + 1] == '\n');
        if (bytes[i] == '\n') FUZZ_REQUIRE(i > 0 && bytes[i - 1] == '\r');
    }
}

// The bytes of a text, character by character (after composing it), the characters written as
// "?" and the control characters left out; a blank is added only to keep a sign written as a
// word apart from what stands beside it.
void requireCharacters(const QString &typed, const QByteArray &bytes,
                       const ui::UnkeptCharacters &unkept)
{
    const QString text = typed.normalized(QString::NormalizationForm_C);
    qsizetype at = 0;
    QStringList lost;
    QStringList leftOut;
    bool afterWordSign = false; // the last piece was a sign written as a word
    const auto expect = [&](const QByteArray &piece, bool sign) {
        if ((sign || afterWordSign) && piece.front() != ' ' && at < bytes.size() &&
            bytes[at] == ' ')
            ++at;
        for (const char b : piece) {
            FUZZ_REQUIRE(at < bytes.size() && bytes[at] == b);
            ++at;
        }
        afterWordSign = sign && QChar::isLetter(uchar(piece.back()));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t character = c.unicode();
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(c, text.at(i + 1));
            length = 2;
        }
        const int code = length == 1 ? ui::cp1251Code(c) : -1;
        const QString notation = ui::transliteration(character);
        if (ui::isLeftOutControl(character)) {
            if (!leftOut.contains(ui::shownUnkept(character)))
                leftOut << ui::shownUnkept(character);
        } else if (code >= 0) {
            FUZZ_REQUIRE(notation.isEmpty());
            expect(QByteArray(1, char(code)), false);
        } else if (!notation.isEmpty()) {
            for (const QChar n : notation)
                FUZZ_REQUIRE(n.unicode() >= 0x20 && n.unicode() < 0x7F);
            expect(notation.toLatin1(), true);
        } else {
            expect(QByteArray(1, '?'), false);
            if (!lost.contains(ui::shownUnkept(character))) lost << ui::shownUnkept(character);
        }
        i += length - 1;
    }
    FUZZ_REQUIRE(at == bytes.size());
    FUZZ_REQUIRE(unkept.replaced == lost);
    FUZZ_REQUIRE(unkept.leftOut == leftOut);
    // No control byte but tab, line feed and carriage return reaches a file.
    for (const char b : bytes)
        FUZZ_REQUIRE(std::uint8_t(b) >= 0x20 || b == '\t' || b == '\n' || b == '\r');
}

} // namespace

// The field lays its text out with the system's fonts; fontconfig keeps its caches for the life
// of the process, which the leak check would report as ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication *app = new QApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString typed;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        typed.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));

    // The answer as the field holds it and the lesson keeps it.
    static ui::TextField *field = new ui::TextField;
    field->setPlainText(typed);
    const QString answer = ui::fieldText(field);

    // A save of the answer alone, and of the statement with the answer.
    const QString statement = QStringLiteral("\r\nЗадача 1. Ако a > b, изведи a.\r\nИначе b.");
    for (int mode : {1, 2}) {
        ui::UnkeptCharacters unkept;
        const QByteArray bytes = tasks::taskFileBytes(mode, statement, answer, QString(), &unkept);
        requireCrLf(bytes);
        const QString written =
            (mode == 1 ? QStringLiteral("Условие на задачата:\r\n") + statement +
                             QStringLiteral("Представено решение:\r\n")
                       : QString()) +
            answer;
        requireCharacters(written, bytes, unkept);
    }

    // The exit report with the answer as task 1's and, split at its line breaks, as others'.
    QStringList answers = {QString(), answer};
    answers += answer.split(QStringLiteral("\r\n"));
    const QString report = lesson::reportText(answers, int(answers.size()));
    ui::UnkeptCharacters unkept;
    const QByteArray bytes = ui::toCp1251File(report, &unkept);
    requireCrLf(bytes);
    FUZZ_REQUIRE(bytes.endsWith("\r\n"));
    requireCharacters(report, bytes, unkept);
    return 0;
}
