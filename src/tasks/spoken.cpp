/*
 * Builds the sentences the tasks window speaks, from times kept in tenths of a second.
 * durationWords is shared by the start, continuing and remaining-time texts, and count picks the
 * singular form only for exactly 1.
 */
#include "spoken.h"

namespace zorvik::tasks {
namespace {

QString count(qint64 n, const char16_t *one, const char16_t *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf16(n == 1 ? one : many));
}

QString seconds(qint64 n)
{
    return count(n, u"секунда", u"секунди");
}

// Whole seconds of a time in tenths, as the countdown label shows them.
qint64 wholeSeconds(qint64 tenths)
{
    // Floors rather than truncates: division rounds toward zero, so a negative time with tenths
    // steps down one, e.g. -5 tenths gives -1, while 25 tenths gives 2.
    qint64 whole = tenths / 10;
    if (tenths % 10 != 0 && tenths < 0) --whole;
    return whole;
}

} // namespace

QString durationWords(qint64 secs)
{
    // Everything below two minutes stays in seconds, so 119 is "119 секунди", not one minute.
    if (secs < 120) return seconds(secs);
    const QString minutes = count(secs / 60, u"минута", u"минути");
    // For example, 1200 gives "20 минути" alone; 150 gives 2 minutes with the 30 left over added
    // as seconds.
    if (secs % 60 == 0) return minutes;
    return minutes + QStringLiteral(" и ") + seconds(secs % 60);
}

QString taskStartWords(int task, qint64 limitTenths, bool runOut)
{
    if (runOut || limitTenths <= 0)
        return QStringLiteral("Задача %1. Времето за решаване е изтекло.").arg(task);
    // A limit with tenths counts as the next whole second: the pupil has at least that long.
    return QStringLiteral("Задача %1. %2 за решаване.")
        .arg(task)
        .arg(durationWords((limitTenths + 9) / 10));
}

QString taskContinuesWords(int task, qint64 remainingTenths)
{
    if (remainingTenths <= 0)
        return QStringLiteral("Задача %1. Времето за решаване е изтекло.").arg(task);
    return QStringLiteral("Задача %1. %2").arg(task).arg(remainingWords(remainingTenths));
}

QString remainingWords(qint64 remainingTenths)
{
    // The time-out check uses the raw tenths, not left, so 5 tenths (left 0) takes the
    // less-than-a-second sentence below; left 1 takes the singular verb.
    const qint64 left = wholeSeconds(remainingTenths);
    if (remainingTenths <= 0) return QStringLiteral("Времето изтече.");
    if (left < 1) return QStringLiteral("Остава по-малко от секунда.");
    return (left == 1 ? QStringLiteral("Остава ") : QStringLiteral("Остават ")) +
           durationWords(left) + QLatin1Char('.');
}

QString savedWords(const QString &fileName)
{
    return QStringLiteral("Записано във файла %1.").arg(fileName);
}

QString answerClosedWords()
{
    return QStringLiteral("Времето изтече. Полето за отговор не приема повече текст.");
}

} // namespace zorvik::tasks
