#pragma once
// The tasks window's numbered questions: a code gives a Yes/No box with No as the default,
// answered as the word "Yes" or "No". Their texts, and those of the window's other messages,
// are in the catalogue (content/messages.h).

#include "ui/prompt.h"

#include <QString>

class QWidget;

namespace zorvik::tasks {

// Question codes.
enum TaskQuestion : int {
    AskChangeTask = 2, // messages::askChangeTask()
    AskHardTask = 3,   // messages::askHardTask()
};

// The message box of a code (an unknown code gives an empty text).
ui::Message taskMessage(int code);

// Asks the question of a code and returns "Yes" or "No".
QString Greska_Otgowor2(int code, QWidget *parent = nullptr);

} // namespace zorvik::tasks
