#include "prompt.h"

#include "linebreaks.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace zorvik::ui {
namespace {

Prompt *g_prompt = nullptr;

} // namespace

Answer MessageBoxPrompt::ask(QWidget *parent, const Message &message)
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
        box.setDefaultButton(message.defaultButton == 1 ? yes : no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return Answer::Ok;
}

Prompt &prompt()
{
    static MessageBoxPrompt messageBox;
    return g_prompt ? *g_prompt : messageBox;
}

void setPrompt(Prompt *replacement)
{
    g_prompt = replacement;
}

} // namespace zorvik::ui
