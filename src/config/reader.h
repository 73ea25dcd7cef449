#pragma once
// The per-lesson configuration file (Lesson_Name + ".ZFG" in the current directory), read once
// while the lesson starts.

#include "configuration.h"
#include "content/lessonstate.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace zorvik::config {

struct ConfigOutcome
{
    enum Status { Applied, Missing, WrongLength, WrongName, Damaged };
    Status status = Missing;
    // Record 2 gave the task list its labels: the lesson puts them into the tasks window's
    // task list (List_Un(1)) and sets the caption of "Допълнително" to moreCaption.
    bool taskListGiven = false;
    QStringList offeredLabels;
    QString moreCaption;
};

// 1 when a file of that name exists, 0 otherwise.
int ReportFileStatus(const QString &filespec);

// The file in a folder that a lesson's configuration file name stands for: the name itself
// when a file of that name is there, else a file whose name differs only in letter case (the
// first in name order when several do), else the name itself (which then does not exist).
// The name returned has the folder in front when one is given.
QString findConfigFile(const QString &folder, const QString &fileName);

// The lesson message that reports an outcome: 1 for a missing file or a wrong
// name, 3 for a wrong length or a damaged file, 0 (no message) when the file was applied.
int messageCode(ConfigOutcome::Status status);

// The core of the reader, free of files and messages so that it can be fuzzed: decodes the
// file's bytes (configuration.h) and applies the configuration to the lesson's stores.
// It never reads past the bytes it is given. Outcomes:
//  - WrongLength: not exactly 600 bytes; nothing is changed.
//  - Damaged: a record's text length byte is above 15; nothing is changed.
//  - otherwise what applying the decoded configuration (below) gives.
ConfigOutcome applyConfiguration(const QByteArray &bytes, content::LessonState &state);

// Applies a configuration to the lesson's stores in this order: name check, catalogue
// shortening, then records 1 to 5 (record 6 carries nothing). Outcomes:
//  - WrongName: the name differs from Lesson_Name (case counts); only item 1 of List_Ur(3)
//    changes (to the configuration's name).
//  - Applied: everything applied; offeredLabels and moreCaption are set.
// How unusual values are handled:
//  - a negative count of kept tasks keeps the catalogue's item 0 (as a count of 0 does);
//  - an offered count beyond 0..task count: only the labels that exist are offered (none for
//    a negative count), item 0 of Uslowie_L(0) holds the number really offered, and M counts
//    the kept tasks not offered (never negative);
//  - reading times: the product of text length and factor is formed without overflow (64-bit).
ConfigOutcome applyConfiguration(const Configuration &configuration, content::LessonState &state);

// Reads and applies the configuration file to the lesson's stores, showing the lesson
// messages (with messageParent as their parent) when it is missing or unfit.
ConfigOutcome readConfiguration(content::LessonState &state, QWidget *messageParent = nullptr);

} // namespace zorvik::config
