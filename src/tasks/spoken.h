#pragma once
// The words the tasks window says to a screen reader, free of widgets.

#include <QString>

namespace zorvik::tasks {

// A length of time in words: seconds below two minutes ("1 секунда", "75 секунди"), minutes
// and seconds from there ("2 минути", "2 минути и 30 секунди", "20 минути").
QString durationWords(qint64 seconds);

// A task that starts: its number and its whole time ("Задача 2. 75 секунди за решаване."), or
// that its time has run out.
QString taskStartWords(int task, qint64 limitTenths, bool runOut);

// A task shown again while its countdown goes on: its number and the time left.
QString taskContinuesWords(int task, qint64 remainingTenths);

// The time left, in whole seconds as the countdown label shows them ("Остават 42 секунди.").
QString remainingWords(qint64 remainingTenths);

// A save that worked: the file written.
QString savedWords(const QString &fileName);

// Typing into the answer field after the time ran out.
QString answerClosedWords();

} // namespace zorvik::tasks
