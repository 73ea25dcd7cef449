#pragma once
// The report of typed answers written when the lesson is left.

#include "core/cp1251.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorvik::lesson {

// The report's file name: the first for a lesson stored plain (switch 31 off), the second for a
// lesson stored scrambled (switch 31 on).
inline const char *kReportFilePlain = "OTCHET.TXT";
inline const char *kReportFileScrambled = "OTCHET_S.TXT";

// The report's text: the header line, then for each task 1..taskCount whose answer is not
// blank (holds more than blanks, tabs and line breaks) "Задача " + blank + number and the
// answer as typed; CR LF after each line. A short answer ("15") is listed like any other: the
// report hands the teacher everything the pupil answered.
QString reportText(const QStringList &answers, int taskCount);

// Writes the report in Windows-1251 as ui::toCp1251File() writes it, replacing an earlier file
// only when the new one is complete. Returns false (with a reason) when it could not be
// written; the characters the file could not keep go to *unkept when asked.
bool writeReport(const QString &path, const QString &text, QString *error = nullptr,
                 ui::UnkeptCharacters *unkept = nullptr);

} // namespace zorvik::lesson
