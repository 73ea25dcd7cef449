#include "messages.h"

#include <QStringList>

namespace zorvik::tasks {
namespace {

const QString kTitle = QStringLiteral("Електронен урок");

} // namespace

ui::Message taskMessage(int code)
{
    ui::Message m;
    m.title = kTitle;
    m.buttons = ui::Buttons::YesNo;
    m.defaultButton = 2;
    m.icon = ui::Icon::None;
    switch (code) {
    case AskChangeTask:
        m.text = QStringLiteral("Да премина ли към друга задача?");
        break;
    case AskHardTask:
        m.text =
            QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?");
        break;
    default:
        break;
    }
    return m;
}

QString Greska_Otgowor2(int code, QWidget *parent)
{
    return ui::answerWord(ui::prompt().ask(parent, taskMessage(code)));
}

ui::Message saveFailedMessage(const QString &fileName, const QString &reason)
{
    ui::Message m;
    m.title = kTitle;
    m.text = QStringLiteral("Записът на файла %1 не бе успешен.\r\nПричина: %2.\r\n"
                            "Въведеният отговор е запазен в прозореца. "
                            "Проверете дали в папката може да се записва и опитайте отново.")
                 .arg(fileName, reason);
    m.buttons = ui::Buttons::Ok;
    m.defaultButton = 1;
    m.icon = ui::Icon::Critical;
    return m;
}

ui::Message unkeptCharactersMessage(const QString &fileName, const ui::UnkeptCharacters &unkept)
{
    ui::Message m;
    m.title = kTitle;
    m.text = (unkept.isEmpty() ? QStringLiteral("Файлът %1 е записан.\r\n%2")
                               : QStringLiteral("Файлът %1 е записан, но тези знаци не могат да "
                                                "се запазят в него:\r\n%2"))
                 .arg(fileName, ui::unkeptText(unkept));
    m.buttons = ui::Buttons::Ok;
    m.defaultButton = 1;
    m.icon = ui::Icon::None;
    return m;
}

ui::Message solutionNotShownMessage()
{
    ui::Message m;
    m.title = kTitle;
    m.text = QStringLiteral("Решението на автора още не е показано, затова нищо не е записано.\r\n"
                            "То се показва в полето „Решение“, когато времето за задачата изтече.");
    m.buttons = ui::Buttons::Ok;
    m.defaultButton = 1;
    m.icon = ui::Icon::None;
    return m;
}

ui::Message replaceSavedAnswerQuestion(const QString &fileName)
{
    ui::Message m;
    m.title = kTitle;
    m.text = QStringLiteral("Във файла %1 е записан отговорът на задачата.\r\n"
                            "Да го заменя ли с решението на автора?")
                 .arg(fileName);
    m.buttons = ui::Buttons::YesNo;
    m.defaultButton = 2;
    m.icon = ui::Icon::None;
    return m;
}

} // namespace zorvik::tasks
