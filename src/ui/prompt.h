#pragma once
// Every modal message of the program goes through one prompt. Production shows a QMessageBox;
// tests install a scripted prompt that records each message and answers in order.

#include <QString>

class QWidget;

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

class Prompt
{
  public:
    virtual ~Prompt() = default;
    virtual Answer ask(QWidget *parent, const Message &message) = 0;
};

// Shows a modal QMessageBox. CR LF becomes a line break for display only; Esc answers No.
class MessageBoxPrompt final : public Prompt
{
  public:
    Answer ask(QWidget *parent, const Message &message) override;
};

// The prompt in use; a MessageBoxPrompt until a test installs its own.
Prompt &prompt();
// Installs a prompt (not owned); nullptr restores the message box.
void setPrompt(Prompt *replacement);

// The answer as the message catalogues return it: "Yes" for Yes, "No" for everything else.
inline QString answerWord(Answer answer)
{
    return answer == Answer::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace zorvik::ui
