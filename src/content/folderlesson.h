#pragma once
// Which carried lesson a folder chosen from the desktop menu is for. A folder that holds no
// lesson and no configuration file yet is new to the program: the teacher is asked, in plain
// words, whether it is for another carried lesson than the default one, and whether they want to
// change that lesson (a copy of it is then written into the folder, which plays it from then
// on). Nothing is remembered anywhere else: the copy in the folder is the memory, and a folder
// without it is asked about again.

#include <QString>

#include <functional>

namespace zorvik::content {

// A yes/no question put to the teacher: its text (lines joined with CR LF) and whether "Да" is
// the answer Enter gives. True for "Да".
using YesNoQuestion = std::function<bool(const QString &text, bool yesIsDefault)>;

struct FolderLesson
{
    // The carried lesson the folder plays when it holds none of its own; empty: the default.
    QString lesson;
    // A copy of that lesson was written into the folder: the folder now holds it.
    bool copied = false;
    // Why the copy asked for could not be written (the lesson then plays without it).
    QString copyError;
};

// True when the folder is new to the program: no lesson of its own (lesson.json, or stores.json
// of the earlier form) and no configuration file (any *.ZFG, letter case ignored).
bool folderIsNew(const QString &folder);

// Asks, for a new folder, which carried lesson it is for: one question per carried lesson other
// than the default, until one is taken ("Не", also Enter, keeps the default lesson); for a lesson
// taken, whether the teacher will change it ("Да" writes the copy). A folder that is not new is
// not asked about: the default result.
FolderLesson chooseFolderLesson(const QString &folder, const YesNoQuestion &ask);

} // namespace zorvik::content
