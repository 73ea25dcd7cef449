#pragma once
// The setup tool's own messages, each by its name: the questions and notices its window asks
// through the prompt, beside the lesson's catalogue (messages.h) and in the same shape. Qt Core
// only. Each function gives the message whole (title "Зорвик — настройка на урока", lines joined
// with CR LF, buttons, default button, icon); showing it is the caller's.

#include "core/message.h"

#include <QList>
#include <QString>

namespace zorvik::messages::setup {

// The title of the setup window and of each of its messages.
QString title();

// F1 and "Помощ": what each page of the window does, and its keys.
ui::Message help();

// A preset or "По подразбиране" (`what`, as its button names it) would replace values typed
// into the window: the number of tasks, the level or times of the tasks numbered, the reading
// factors, the version and its date. Yes replaces them.
ui::Message replaceTypedValues(const QString &what, bool taskCount, const QList<int> &tasks,
                               bool factors, bool version);

// "Проба" could not start: the temporary copy could not be made (with the reason), or the
// lesson program was not found or did not start.
ui::Message trialNoCopy(const QString &reason);
ui::Message trialNoProgram();
// The reason a file of the lesson's folder could not be copied for the trial.
QString trialFileNotCopied(const QString &relativePath);

// The folder's file could not be used as it stands; `text` is one of the two below.
ui::Message loadProblem(const QString &text);
// The file only does not fit this lesson: the window shows its values under the lesson's name.
QString fileUnfit(const QString &path, const QString &why, const QString &lessonName);
// The file cannot be used at all: the window starts from „Урок в клас“.
QString fileUnusable(const QString &path, const QString &why);
// Why a file does not fit: another lesson's name, a date that is no date, a date too early.
// Several reasons are joined with "; ".
QString otherLessonReason(const QString &fileLesson, const QString &lessonName);
QString dateNotDateReason(int date);
QString dateTooEarlyReason(int date, int firstDate);
QString joinReasons(const QString &reasons, const QString &reason);

// Before "Запис": tasks whose time is longer than the class hour (`minutes`); No the default.
ui::Message overlongTasks(const QList<int> &tasks, int minutes);
// Before "Запис" over a file that does not fit the lesson; No the default.
ui::Message replaceUnfitFile(const QString &path);
// "Запис" failed, with the reason; the earlier file stays.
ui::Message saveFailed(const QString &path, const QString &reason);
// "Запис" wrote the file.
ui::Message saved(const QString &path);

// Closing with unsaved changes; No the default. The second while the folder has no usable
// file, so that the lesson would start locked.
ui::Message closeUnsaved();
ui::Message closeUnsavedWithoutFile(const QString &fileName);

} // namespace zorvik::messages::setup
