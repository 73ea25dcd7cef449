/*
 * Shows a Message in a modal message box and turns the button pressed into an Answer. prompt()
 * hands out the replacement given to setPrompt() when there is one, else one MessageBoxPrompt,
 * whose ask() runs the box and then gives freed heap back to the system. The box offers Yes and
 * No, Retry, Return and Leave, or a lone OK.
 */
#include "prompt.h"

#include "linebreaks.h"

#include "core/programpages.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace zorvik::ui {
namespace {

// Set only by setPrompt(), which stores the pointer and nothing more; null means the message box
// answers.
Prompt *g_prompt = nullptr;

Answer askInBox(QWidget *parent, const Message &message)
{
    const QString shown = displayText(message.text);
    QMessageBox box(parent);
    box.setWindowTitle(message.title);
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(message.icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setAccessibleName(message.title);
    box.setAccessibleDescription(shown);
    if (message.buttons == Buttons::YesNo) {
        // The lesson speaks Bulgarian: the buttons too, whatever the desktop's language.
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        yes->setText(QStringLiteral("&Да"));
        no->setText(QStringLiteral("&Не"));
        // Named outright: a screen reader reaching "Да" by Tab heard the button without its name.
        yes->setAccessibleName(QStringLiteral("Да"));
        no->setAccessibleName(QStringLiteral("Не"));
        // Any defaultButton other than 1 makes No the default.
        box.setDefaultButton(message.defaultButton == 1 ? yes : no);
        box.setEscapeButton(no);
        box.exec();
        // Anything but a click on Yes, Escape included, answers No.
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    if (message.buttons == Buttons::RetryReturnLeave) {
        QPushButton *retry =
            box.addButton(QStringLiteral("&Опитай отново"), QMessageBox::AcceptRole);
        QPushButton *back =
            box.addButton(QStringLiteral("&Обратно към урока"), QMessageBox::RejectRole);
        QPushButton *leave =
            box.addButton(QStringLiteral("&Изход без отчета"), QMessageBox::DestructiveRole);
        const std::array<QPushButton *, 3> order = {retry, back, leave};
        // defaultButton counts from 1 and is clamped: 0 or less picks Retry, 2 picks Return, 4 or
        // more picks Leave.
        box.setDefaultButton(order[std::size_t(std::clamp(message.defaultButton, 1, 3) - 1)]);
        box.setEscapeButton(back);
        box.exec();
        if (box.clickedButton() == retry) return Answer::Retry;
        if (box.clickedButton() == leave) return Answer::Leave;
        // The back button and Escape, which clicks it, both answer Return.
        return Answer::Return;
    }
    // Any other buttons value gets a single OK that is both default and escape, so the answer is
    // always Ok.
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return Answer::Ok;
}

} // namespace

Answer MessageBoxPrompt::ask(QWidget *parent, const Message &message)
{
    const Answer answer = askInBox(parent, message);
    // The box and its window are gone: what they held goes back to the system.
    giveBackFreeHeap();
    return answer;
}

Prompt &prompt()
{
    static MessageBoxPrompt messageBox;
    // Built on first use and kept until the program ends; a replacement answers instead until
    // setPrompt(nullptr).
    return g_prompt ? *g_prompt : messageBox;
}

void setPrompt(Prompt *replacement)
{
    g_prompt = replacement;
}

} // namespace zorvik::ui
