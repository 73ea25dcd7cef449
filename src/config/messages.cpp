/*
 * Forwards captions and messages to the content catalogue; lessonMessage maps its three codes, and
 * any other code gives the empty message.
 */
#include "messages.h"

#include "content/messages.h"

namespace zorvik::config {

QString builtInCaption()
{
    return messages::builtInCaption();
}

QString lessonCaption(const content::LessonState &state)
{
    return messages::lessonCaption(state);
}

ui::Message lessonMessage(int code)
{
    switch (code) {
    case NoConfiguration:
        return messages::noConfiguration();
    case AskExit:
        return messages::askExit();
    case UnfitConfiguration:
        return messages::unfitConfiguration();
    default:
        return messages::noLessonMessage();
    }
}

QString Greska_Otgowor1(int code, QWidget *parent)
{
    // Asks through the shared prompt, then turns the chosen button into its answer word.
    return ui::answerWord(ui::prompt().ask(parent, lessonMessage(code)));
}

} // namespace zorvik::config
