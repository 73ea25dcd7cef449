#pragma once
// The program's messages, each by its name: every text a message box, a caption or a spoken
// line of the lesson shows, in one place. Qt Core only: the lesson's windows, its start and the
// setup tool all reach it, and so does a tool without widgets. Each function gives the message
// as the prompt shows it (title "Електронен урок", lines joined with CR LF, buttons, default
// button, icon); showing it is the caller's. The setup window's own messages, under its own
// title, are in setupmessages.h beside this file.

#include "core/cp1251.h"
#include "core/message.h"

#include <QString>
#include <QStringList>

namespace zorvik::content {
struct LessonState;
}

namespace zorvik::messages {

// The title of every message of the lesson.
QString title();

// --- captions ---

// The lesson window's caption before start-up extends it.
QString builtInCaption();
// The caption as start-up extends it: the topic, then the version and its date as the
// configuration file set them ("…  Версия  1.5 от  20261213").
QString lessonCaption(const content::LessonState &state);

// --- the lesson window (Greska_Otgowor1 shows them by their numbers 1, 2 and 3) ---

// 1: the configuration file is missing or not the lesson's.
ui::Message noConfiguration();
// 2: "Желаете ли изход от урока?"
ui::Message askExit();
// 3: the configuration file has the wrong length or is damaged.
ui::Message unfitConfiguration();
// A number of no message: the title, an empty text and an OK button.
ui::Message noLessonMessage();

// --- the exit report ---

// The report was written, but some characters could not be kept in it.
ui::Message reportUnkeptCharacters(const QString &fileName, const ui::UnkeptCharacters &unkept);
// The report could not be written: try again, back to the lesson, or leave without it.
ui::Message reportFailed(const QString &fileName, const QString &reason);
// The same two told on the error output when the lesson ends without the pupil (the system
// ends it).
QString reportUnkeptNote(const QString &fileName, const ui::UnkeptCharacters &unkept);
QString reportFailedNote(const QString &fileName, const QString &reason);
// What a screen reader is told as the lesson ends.
QString reportWrittenWords(const QString &fileName);
QString reportNotWrittenWords();

// --- the tasks window (Greska_Otgowor2 asks the first two by their numbers 2 and 3) ---

// 2: "Да премина ли към друга задача?"
ui::Message askChangeTask();
// 3: the question before a task of a higher level.
ui::Message askHardTask();
// A number of no question: Yes/No with No the default and an empty text.
ui::Message noTaskQuestion();
// A task file could not be written (the typed answer is kept), with the reason as
// ui::writeWholeFile() gives it.
ui::Message saveFailed(const QString &fileName, const QString &reason);
// After a save that could not keep some characters (written as "?", or control characters left
// out), or that wrote signs as words ("α (alpha)"), each named once.
ui::Message unkeptCharacters(const QString &fileName, const ui::UnkeptCharacters &unkept);
// "Решение на автора" while no solution is shown: nothing is written, and the pupil is told why.
ui::Message solutionNotShown();
// "Решение на автора" over a file that holds something else (the pupil's saved answer): Yes
// replaces it with the author's solution, No (the default) keeps the file as it is.
ui::Message replaceSavedAnswer(const QString &fileName);

// --- the start of a lesson in a folder ---

// A folder as the messages name it: „path“ with the system's separators.
QString shownFolder(const QString &folder);

ui::Message folderMissing(const QString &folder);
ui::Message folderInUse(const QString &folder);
// A lesson folder of the earlier form: told with the command that converts it, and the built-in
// lesson offered.
ui::Message earlierFormFolder(const QString &folder, const QString &storesFile);
// The first problem of a folder's lesson, and the built-in lesson offered.
ui::Message brokenFolderLesson(const QString &folder, const QString &problem);
// A lesson copy asked for could not be written into the folder.
ui::Message copyFailed(const QString &folder, const QString &error);
// The program carries no lesson of that name.
ui::Message noSuchLesson(const QString &name, const QStringList &carried);
// The folder has no configuration of its own yet: open the setup window on it?
ui::Message offerSetup(const QString &folder);
// The setup window could not be started.
ui::Message setupNotFound();
// A yes/no question of the start with its text, "Да" the default or not.
ui::Message startQuestion(const QString &text, bool yesIsDefault);

// The two questions about a folder new to the program: is it for another carried lesson
// (topic), the default lesson being defaultTopic; and will the teacher change that lesson.
QString folderLessonQuestion(const QString &folder, const QString &defaultTopic,
                             const QString &topic);
QString changeLessonQuestion(const QString &topic);

} // namespace zorvik::messages
