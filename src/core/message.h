#pragma once
// A modal message as the prompt shows it: Qt Core only, so that the catalogue of the program's
// messages (src/content/messages.h) is written without widgets.

#include <QString>

namespace zorvik::ui {

// RetryReturnLeave: "Опитай отново" (the first button), "Обратно към урока" (also Esc) and
// "Изход без отчета", for a step that failed on the way out of the lesson.
enum class Buttons { Ok, YesNo, RetryReturnLeave };
enum class Icon { None, Critical };
enum class Answer { Ok, Yes, No, Retry, Return, Leave };

struct Message
{
    QString title;
    QString text; // exact text, lines joined with CR LF
    Buttons buttons = Buttons::Ok;
    int defaultButton = 1; // 1 = first button, 2 = second button
    Icon icon = Icon::None;
};

// The answer as the lesson's numbered questions return it: "Yes" for Yes, "No" for everything
// else.
inline QString answerWord(Answer answer)
{
    return answer == Answer::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace zorvik::ui
