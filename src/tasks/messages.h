#pragma once
// The tasks window's questions: a code gives a Yes/No box titled "Електронен урок" with No as
// the default, answered as the word "Yes" or "No".

#include "ui/cp1251.h"
#include "ui/prompt.h"

#include <QString>

class QWidget;

namespace zorvik::tasks {

// Question codes.
enum TaskQuestion : int {
    AskChangeTask = 2, // "Да премина ли към друга задача?"
    AskHardTask = 3, // "Задачата е с повишена трудност! " CR LF "Смятате ли, че ще се справите?"
};

// The message box of a code (an unknown code gives an empty text).
ui::Message taskMessage(int code);

// Asks the question of a code and returns "Yes" or "No".
QString Greska_Otgowor2(int code, QWidget *parent = nullptr);

// The notice shown when a task file could not be written (the typed answer is kept), with the
// reason as ui::writeWholeFile() gives it.
ui::Message saveFailedMessage(const QString &fileName, const QString &reason);

// The notice shown after a save that could not keep some characters (written as "?", or
// control characters left out), or that wrote signs as words ("α (alpha)"), each named once.
ui::Message unkeptCharactersMessage(const QString &fileName, const ui::UnkeptCharacters &unkept);

// "Решение на автора" while no solution is shown: nothing is written, and the pupil is told why.
ui::Message solutionNotShownMessage();

// "Решение на автора" over a file that holds something else (the pupil's saved answer): Yes
// replaces it with the author's solution, No (the default) keeps the file as it is.
ui::Message replaceSavedAnswerQuestion(const QString &fileName);

} // namespace zorvik::tasks
