#pragma once
// The report of typed answers written when the lesson is left.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorvik::lesson {

// The report's file name: the first for a lesson stored plain (switch 31 off), the second for a
// lesson stored scrambled (switch 31 on).
inline const char *kReportFilePlain = "OTCHET.TXT";
inline const char *kReportFileScrambled = "OTCHET_S.TXT";

// The report's text: the header line, then for each task 1..taskCount whose answer is longer
// than 5 characters "Задача " + blank + number and the answer as typed; CR LF after each line.
QString reportText(const QStringList &answers, int taskCount);

// Writes the report in Windows-1251 (a character without a code in the lesson's notation where
// it has one, "?" otherwise), replacing an earlier file only when the new one is
// complete. Returns false (with a reason) when it could not be written.
bool writeReport(const QString &path, const QString &text, QString *error = nullptr);

} // namespace zorvik::lesson
