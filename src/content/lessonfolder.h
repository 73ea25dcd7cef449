#pragma once
// Lessons as folders. A lesson is a stores file (stores.json: every list, with its exact items),
// a texts/ folder (UTF-8 texts, one file per long text) and a pictures/ folder (GIF or JPEG
// files named by picture number). The built-in lesson has this shape among the program's own
// data; a teacher's lesson has it in a folder of its own, made from the built-in one by
// "zorvik-lesson export" and checked by "zorvik-lesson check".

#include "lessonstate.h"

#include <QList>
#include <QString>

namespace zorvik::content {

// The name of the stores file: a folder holding it holds a lesson.
inline const QString kStoresFile = QStringLiteral("stores.json");

// The built-in lesson's root among the program's own data.
inline const QString kBuiltInRoot = QStringLiteral(":/lesson");

// The built-in lesson, read from the compiled-in resources.
LessonState builtInLesson();

// True when the folder holds a lesson of its own (its stores file).
bool holdsLesson(const QString &folder);

// Reads the lesson whose stores file, texts/ and pictures/ lie under root (a folder, or
// kBuiltInRoot). Missing stores, texts and pictures read as empty; checkLesson() tells them.
LessonState readLesson(const QString &root);

// The lesson a folder plays: its own when it holds one, the built-in lesson otherwise (the setup
// tool's view: it needs the lesson's name and shape, not a check).
LessonState lessonOfFolder(const QString &folder);

// One problem of a lesson folder, with its place: a file and line, a store and item, or a file.
struct LessonProblem
{
    QString file;  // relative to the folder: "stores.json", "texts/Glos_03.txt"
    int line = 0;  // 1-based line of the file, 0 when the place is not a line
    QString store; // a store of the stores file, "Spi_GR(3)"
    int item = -1; // an item of that store, -1 when the problem is the whole store
    QString text;  // what is wrong, in Bulgarian

    // "stores.json, Spi_GR(3), елемент 5: ..." or "texts/Glos_03.txt, ред 4: ..."
    QString toString() const;
};

// Reads a folder as the player reads it and lists every problem that would make the lesson
// fail or show wrong: a stores file that does not parse, a store with a wrong item count, a
// picture number without its picture, a text a Windows-1251 file cannot hold, an item-0
// convention broken, a task offered with neither statement nor solution. Empty when the
// lesson is sound.
QList<LessonProblem> checkLesson(const QString &folder);

// Writes the built-in lesson into a folder (made when missing) as an editable lesson. Refuses a
// folder that already holds a lesson; false with the reason, in Bulgarian, on any failure.
bool exportBuiltInLesson(const QString &folder, QString *error);

} // namespace zorvik::content
