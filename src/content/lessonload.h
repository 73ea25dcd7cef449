#pragma once
// The loader of a lesson folder, shared by the lesson (readLesson) and the check: it builds the
// lesson's stores from lesson.json and its files, and tells what it had to leave out.

#include "lessonfolder.h"

#include <QMap>

namespace zorvik::content {

// The stores' fixed sizes: what a lesson can hold.
constexpr int kLastPicture = 18;    // numbered pictures 1..18
constexpr int kMaxPlanEntries = 23; // plan points
constexpr int kMaxTerms = 23;       // terms with a definition
constexpr int kTaskLists = 31;      // tasks with a text
constexpr int kMaxTasks = 35;       // tasks in the catalogue

// One task of lesson.json as read.
struct TaskText
{
    QString guidance;
    QStringList statement; // its lines, trailing empty lines dropped
    QStringList solution;
    bool hasText = false;
};

// The texts' line breaks as the stores keep them (CR LF, the last one dropped).
QString storedText(const QByteArray &utf8);

// The task's lines in its text list and the first line of its statement and solution: the
// statement starts at line 2 and the solution after it, at line 11 or later, so a statement of
// any length is shown whole and the solution apart.
QStringList taskLines(const TaskText &task, qint64 *solutionStart);

// What the loader saw beyond the stores, for the check.
struct LoadDetails
{
    QMap<int, QString> pictureFiles;        // picture number -> its file
    QMap<int, QString> pictureDescriptions; // picture number -> its description
    int offered = 0;
    QList<TaskText> tasks; // task k at k - 1
};

// Reads the lesson under root; problems (when given) receives every problem met on the way.
LessonState loadLesson(const QString &root, QList<LessonProblem> *problems,
                       LoadDetails *details = nullptr);

} // namespace zorvik::content
