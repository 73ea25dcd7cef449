#include "messages.h"

#include "content/lessonstate.h"
#include "ui/numtext.h"

#include <QStringList>

namespace zorvik::config {
namespace {

const QString kTitle = QStringLiteral("Електронен урок");
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString builtInCaption()
{
    return QStringLiteral("Зорвик - урочно съдържание.");
}

QString lessonCaption(const content::LessonState &state)
{
    const QString version = ui::versionText(ui::leadingNumber(state.versionText()));
    return builtInCaption() + QLatin1Char(' ') + state.topic() + QStringLiteral("  Версия ") +
           version + QStringLiteral(" от ") + state.versionDate();
}

ui::Message lessonMessage(int code)
{
    ui::Message m;
    m.title = kTitle;
    switch (code) {
    case NoConfiguration:
        m.text = QStringList{QStringLiteral("1"),
                             QStringLiteral("Липсва съответстващ конфигурационен файл  "),
                             QStringLiteral("Моля, копирайте изпълнимия и коректния "
                                            "конфигурационен файл"),
                             QStringLiteral("в основната директория на урока ")}
                     .join(kCrLf);
        m.buttons = ui::Buttons::Ok;
        m.defaultButton = 2;
        m.icon = ui::Icon::Critical;
        break;
    case AskExit:
        m.text = QStringLiteral("Желаете ли изход от урока?");
        m.buttons = ui::Buttons::YesNo;
        m.defaultButton = 2;
        m.icon = ui::Icon::None;
        break;
    case UnfitConfiguration:
        m.text = QStringList{QStringLiteral("3"),
                             QStringLiteral("Използваният конфигурационния файл е некоректен!"),
                             QStringLiteral("Кодът на несъответствие е: "),
                             QStringLiteral("Моля, минете през режим Настройка.")}
                     .join(kCrLf);
        m.buttons = ui::Buttons::Ok;
        m.defaultButton = 2;
        m.icon = ui::Icon::Critical;
        break;
    default:
        // Not in the catalogue: the title, an empty text and an OK button.
        m.text = QString();
        m.buttons = ui::Buttons::Ok;
        m.defaultButton = 1;
        m.icon = ui::Icon::None;
        break;
    }
    return m;
}

QString Greska_Otgowor1(int code, QWidget *parent)
{
    return ui::answerWord(ui::prompt().ask(parent, lessonMessage(code)));
}

} // namespace zorvik::config
