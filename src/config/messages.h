#pragma once
// The lesson window's messages by their numbers, as the configuration reader and the lesson
// show them; their texts, and the caption's, are in the catalogue (content/messages.h).

#include "ui/prompt.h"

#include <QString>

class QWidget;

namespace zorvik::content {
struct LessonState;
}

namespace zorvik::config {

// The lesson window's caption before start-up extends it, and as start-up extends it
// (messages::builtInCaption(), messages::lessonCaption()).
QString builtInCaption();
QString lessonCaption(const content::LessonState &state);

// The codes of the lesson window's messages.
enum LessonMessage : int {
    NoConfiguration = 1,    // the configuration file is missing or not the lesson's
    AskExit = 2,            // "Желаете ли изход от урока?"
    UnfitConfiguration = 3, // the configuration file has the wrong length or is damaged
};

// The message of a code: title "Електронен урок", lines joined with CR LF, buttons, icon.
// An unknown code gives the empty text with an OK button.
ui::Message lessonMessage(int code);

// Shows the message of a code through the prompt and returns "Yes" or "No".
QString Greska_Otgowor1(int code, QWidget *parent = nullptr);

} // namespace zorvik::config
