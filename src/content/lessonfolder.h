#pragma once
// Lessons as folders, in the teacher's words. A lesson is a folder holding lesson.json (the
// lesson's description with named fields: name, topic, plan points, terms, tasks, the teacher's
// and the authors' texts), texts/ (one UTF-8 file per long text) and pictures/ (GIF, JPEG or
// PNG). The loader builds the lesson's stores from it, with their fixed sizes, item-0 labels,
// plan codes and line offsets. The lessons the program carries have the same shape among its
// own data (":/lessons/<folder>"); "zorvik-lesson" lists them, exports one as a folder, makes a
// new one and checks a folder. docs/lesson-format.md describes every field.

#include "lessonstate.h"

#include <QList>
#include <QString>

namespace zorvik::content {

// The lesson's description file: a folder holding it holds a lesson.
inline const QString kLessonFile = QStringLiteral("lesson.json");
// The file of the earlier form of a lesson folder, which "zorvik-lesson convert" rewrites.
inline const QString kStoresFile = QStringLiteral("stores.json");
// The root of the carried lessons among the program's own data.
inline const QString kBuiltInRoot = QStringLiteral(":/lessons");
// The lesson the program plays when no folder gives one of its own.
inline const QString kDefaultLesson = QStringLiteral("KAVRI4");

// What a teacher's file may weigh: the reader refuses anything larger.
constexpr qint64 kMaxLessonFileBytes = 1'000'000; // lesson.json
constexpr qint64 kMaxTextBytes = 200'000;         // a text of the plan, a term, the teacher
constexpr qint64 kMaxTaskTextBytes = 50'000;      // a task's statement or solution
constexpr qint64 kMaxPictureBytes = 8'000'000;    // a picture file
constexpr int kMaxPictureSide = 3000;             // pixels, either side

// The rule of a lesson name (it names NAME.ZFG and NAME_05.TXT, kept on FAT memory sticks and
// inside Windows-1251 files): 1 to 15 Latin letters, digits, "_" or "-".
bool isValidLessonName(const QString &name);
// The rule in words, in Bulgarian, for help texts and messages.
QString lessonNameRule();

// A lesson the program carries: its name, topic and root among the program's data.
struct CarriedLesson
{
    QString name;
    QString topic;
    QString root;
};
// Every carried lesson, the default one first.
QList<CarriedLesson> carriedLessons();

// A carried lesson by name (letter case ignored); the default lesson for an empty name. An
// empty state (no lesson name) when there is no such lesson.
LessonState builtInLesson(const QString &name = QString());

// True when the folder holds a lesson of its own (lesson.json).
bool holdsLesson(const QString &folder);

// Reads the lesson under root (a folder, or a carried lesson's root). What is missing or
// refused reads as empty; checkLesson() names it.
LessonState readLesson(const QString &root);

// The lesson a folder plays: its own when it holds one, the default lesson otherwise (the setup
// tool's view: it needs the lesson's name and shape, not a check).
LessonState lessonOfFolder(const QString &folder);

// One problem of a lesson folder, with its place.
struct LessonProblem
{
    QString file;   // relative to the folder: "lesson.json", "texts/term-03.txt"
    int line = 0;   // 1-based line of the file, 0 when the place is not a line
    int column = 0; // 1-based character of that line, 0 when not given
    QString place;  // the part of the lesson: "задача 3", "картина 5"
    QString text;   // what is wrong, in Bulgarian

    // "lesson.json, ред 4, знак 7: ..." or "lesson.json, задача 3: ..."
    QString toString() const;
};

// How far checkLesson reads each picture: whole (zorvik-lesson check), or its header and first
// row (the start of the lesson, which must not wait for every picture to be decoded; a picture
// spoilt further on shows what it holds).
enum class PictureCheck { Whole, Header };

// Reads a folder as the lesson reads it and lists every problem that would make the lesson
// fail, hang or show wrong. Empty when the lesson is sound; then, when `read` is given, the
// lesson as read is put there (as readLesson would read it).
QList<LessonProblem> checkLesson(const QString &folder, PictureCheck pictures = PictureCheck::Whole,
                                 LessonState *read = nullptr);

// Writes a carried lesson (the default one for an empty name) into a folder, made when missing,
// as an editable lesson. Refuses a folder that already holds a lesson. A link in the folder
// named like a file or folder it writes is replaced, never written through. False with the
// reason, in Bulgarian, on any failure.
bool exportLesson(const QString &name, const QString &folder, QString *error);
inline bool exportBuiltInLesson(const QString &folder, QString *error)
{
    return exportLesson(QString(), folder, error);
}

// Writes a lesson skeleton named name into folder: one plan point, one term, one task, the
// nine teacher's texts and the three authors' texts, each text file empty to be written.
bool newLesson(const QString &folder, const QString &name, QString *error);

// Rewrites a folder of the earlier form (stores.json) as lesson.json beside its texts and
// pictures, keeping the old files.
bool convertLesson(const QString &folder, QString *error);

} // namespace zorvik::content
