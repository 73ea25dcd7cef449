#pragma once
// The arithmetic and texts of the tasks window, free of widgets: statement, solution and
// guidance texts, the countdown in tenths of a second, the saved file's name and bytes, and
// the entries of the level/type views.

#include "content/lessonstate.h"
#include "core/cp1251.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorvik::tasks {

// --- task texts (every line through Fn_Decrypt) ---

// The text lines of task n; an empty list for a task that has none (beyond the 31 lists).
const QStringList &taskLines(const content::LessonState &state, int n);

// The statement: CR LF before each line from Redowe_L(1) item n up to Redowe_L(2) item n - 1;
// a missing line counts as empty. A task without any text lines has an empty statement.
QString taskStatement(const content::LessonState &state, int n);

// The solution: CR LF before each line from Redowe_L(2) item n to the last line of the task.
QString taskSolution(const content::LessonState &state, int n);

// The guidance field's text: the heading, CR LF, CR LF and the task's guidance line (item 1
// when the lines are scrambled, item 0 otherwise).
QString taskGuidance(const content::LessonState &state, int n);

// --- the countdown, kept in whole tenths of a second so every step is exact ---

// Seconds as tenths, to the nearest tenth.
qint64 toTenths(double seconds);

// Task n's time limit and guidance delay times its Level_Factor.
qint64 taskLimitTenths(const content::LessonState &state, int n);
qint64 taskDelayTenths(const content::LessonState &state, int n);

// The remaining-time label: the largest whole number of seconds not above the time.
QString countdownLabel(qint64 remainingTenths);

// The guidance is due once the time used of the task's (factored) limit comes within one
// second of its (factored) guidance delay: a delay of 5 s shows it 4.1 s after the start.
bool guidanceDue(qint64 elapsedTenths, qint64 delayTenths);

// The first tenth of a second after the start at which the guidance is due, for a factored
// delay (never before the first tick).
qint64 guidanceMomentTenths(qint64 delayTenths);

// --- saving ---

// Lesson name, "_", two digits of the task number, ".TXT" (task 5 -> "KAVRI4_05.TXT").
QString makeSaveName(const QString &lessonName, int taskNumber);

// The file of a save mode: 1 statement and answer, 2 the answer alone, 3 the solution field.
// Windows-1251 as ui::toCp1251File() writes it; the characters not kept go to *unkept when
// asked.
QByteArray taskFileBytes(int mode, const QString &statement, const QString &answer,
                         const QString &solution, ui::UnkeptCharacters *unkept = nullptr);

// --- level/type views ---

// "Сложност " + level + " за задача " + i.
QString levelEntry(const QString &level, int task);
// Type name + " за задача " + i.
QString typeEntry(const QString &typeName, int task);
// The task list position an entry names: its last two characters read as a number, less one.
int entryTaskPosition(const QString &entry);

} // namespace zorvik::tasks
