#pragma once
// The lesson window's message catalogue.

#include "ui/prompt.h"

#include <QString>

class QWidget;

namespace zorvik::config {

// The message of a code: title "Електронен урок", lines joined with CR LF, buttons, icon.
// An unknown code gives the empty text with an OK button.
ui::Message lessonMessage(int code);

// Shows the message of a code through the prompt and returns "Yes" or "No".
QString Greska_Otgowor1(int code, QWidget *parent = nullptr);

} // namespace zorvik::config
