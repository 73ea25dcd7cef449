#pragma once
// The per-lesson configuration file (Lesson_Name + ".ZFG" in the current directory), read once
// while the lesson starts.

#include "content/lessonstate.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace zorvik::config {

struct ConfigOutcome {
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

// Reads and applies the configuration file to the lesson's stores, showing the lesson
// messages (with messageParent as their parent) when it is missing or unfit.
ConfigOutcome readConfiguration(content::LessonState &state, QWidget *messageParent = nullptr);

} // namespace zorvik::config
