/*
 * Turns a question code into its catalogue box and asks it; any code other than 2 or 3 falls back
 * to messages::noTaskQuestion().
 */
#include "messages.h"

#include "content/messages.h"

namespace zorvik::tasks {

ui::Message taskMessage(int code)
{
    switch (code) {
    case AskChangeTask:
        return messages::askChangeTask();
    case AskHardTask:
        return messages::askHardTask();
    default:
        return messages::noTaskQuestion();
    }
}

QString Greska_Otgowor2(int code, QWidget *parent)
{
    return ui::answerWord(ui::prompt().ask(parent, taskMessage(code)));
}

} // namespace zorvik::tasks
