#pragma once
// Every modal message of the program goes through one prompt. Production shows a QMessageBox;
// tests install a scripted prompt that records each message and answers in order.

#include "core/message.h"

#include <QString>

class QWidget;

namespace zorvik::ui {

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

} // namespace zorvik::ui
