/*
 * Widget-free helpers for the tasks window: they read a task's text lines from the lesson state
 * and decode each through Fn_Decrypt, turn seconds into whole tenths for the countdown, and build
 * save names, file bytes and level/type entries. levelEntry and typeEntry end with the task number
 * that entryTaskPosition reads back, so the three work as a pair.
 */
#include "taskrules.h"

#include "core/cp1251.h"
#include "core/numtext.h"
#include "decrypt.h"

#include <cmath>

namespace zorvik::tasks {

using content::item;

const QStringList &taskLines(const content::LessonState &state, int n)
{
    static const QStringList kNone;
    // n starts at 1; outside the lists a shared empty list is returned, so callers always get a
    // valid reference.
    if (n < 1 || n >= int(state.uslowieL.size())) return kNone;
    return state.uslowieL[std::size_t(n)];
}

QString taskStatement(const content::LessonState &state, int n)
{
    const QStringList &lines = taskLines(state, n);
    if (lines.isEmpty()) return QString();
    const qint64 first = state.statementStart(n);
    const qint64 end = state.solutionStart(n);
    QString out;
    // A negative start is clamped to 0, but the end is not, so indexes past the list go through
    // item().
    for (qint64 i = std::max<qint64>(first, 0); i < end; ++i) {
        out += QLatin1String("\r\n");
        out += Fn_Decrypt(item(lines, i), state);
    }
    return out;
}

QString taskSolution(const content::LessonState &state, int n)
{
    const QStringList &lines = taskLines(state, n);
    const qint64 first = std::max<qint64>(state.solutionStart(n), 0);
    QString out;
    for (qint64 i = first; i < lines.size(); ++i) {
        out += QLatin1String("\r\n");
        out += Fn_Decrypt(lines.at(i), state);
    }
    return out;
}

QString taskGuidance(const content::LessonState &state, int n)
{
    // Scrambled lists keep the guidance one line later, at item 1.
    const QString line =
        item(taskLines(state, n), state.switchOn(content::Switch::ScrambledTexts) ? 1 : 0);
    return QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\n") +
           Fn_Decrypt(line, state);
}

qint64 toTenths(double seconds)
{
    return ui::roundHalfEven(seconds * 10.0);
}

qint64 taskLimitTenths(const content::LessonState &state, int n)
{
    return toTenths(state.taskLevelFactor(n) * state.taskLimit(n));
}

qint64 taskDelayTenths(const content::LessonState &state, int n)
{
    return toTenths(state.taskLevelFactor(n) * state.taskDelay(n));
}

QString countdownLabel(qint64 remainingTenths)
{
    // Rounds down, not toward zero: 251 tenths gives "25", -5 gives "-1".
    qint64 whole = remainingTenths / 10;
    if (remainingTenths % 10 != 0 && remainingTenths < 0) --whole;
    return QString::number(whole);
}

bool guidanceDue(qint64 elapsedTenths, qint64 delayTenths)
{
    // Due within one second of the delay: a delay of 50 tenths is due from elapsed 41 (41 - 50 =
    // -9).
    return elapsedTenths - delayTenths > -10;
}

qint64 guidanceMomentTenths(qint64 delayTenths)
{
    // The first elapsed e with e - delay above -10 is delay - 9; ticks start at 1, so a delay of 5
    // gives 1.
    return std::max<qint64>(delayTenths - 9, 1);
}

QString makeSaveName(const QString &lessonName, int taskNumber)
{
    // Above 9 only the last two digits are kept (123 gives "23"); below 10 a zero is put in front
    // (5 gives "05").
    const QString digits = taskNumber > 9
                               ? QStringLiteral("%1").arg(taskNumber % 100, 2, 10, QLatin1Char('0'))
                               : QStringLiteral("0") + QString::number(taskNumber);
    return lessonName + QLatin1Char('_') + digits + QStringLiteral(".TXT");
}

QByteArray taskFileBytes(int mode, const QString &statement, const QString &answer,
                         const QString &solution, ui::UnkeptCharacters *unkept)
{
    QString text;
    if (mode == 1) {
        text += QStringLiteral("Условие на задачата:\r\n");
        text += statement;
        text += QStringLiteral("Представено решение:\r\n");
    }
    // Modes below 3 carry the answer and mode 3 the solution; a mode above 3 gives an empty text.
    if (mode < 3) text += answer;
    if (mode == 3) text += solution;
    return ui::toCp1251File(text, unkept);
}

QString levelEntry(const QString &level, int task)
{
    return QStringLiteral("Сложност ") + level + QStringLiteral(" за задача ") +
           QString::number(task);
}

QString typeEntry(const QString &typeName, int task)
{
    return typeName + QStringLiteral(" за задача ") + QString::number(task);
}

int entryTaskPosition(const QString &entry)
{
    // Only the last two characters count: "... за задача 12" gives position 11, and a number above
    // 99 keeps only its last two digits.
    return int(ui::leadingTruncated(entry.right(2))) - 1;
}

} // namespace zorvik::tasks
