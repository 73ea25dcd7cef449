/*
 * Builds every message of the lesson program, as a ui::Message value or as a plain string, from
 * fixed Bulgarian texts with file names, folders, reasons and topics filled in. Every box goes
 * through the local message() helper, so all of them carry title() as their title. startMessage()
 * makes the first button the default for the notices at the start. Texts of several lines are
 * joined with kCrLf, while the notes for the error output use a bare line feed. Nothing here shows
 * a box or keeps state between calls: the functions only build what the caller shows.
 */
#include "messages.h"

#include "core/numtext.h"
#include "lessonstate.h"

#include <QDir>

namespace zorvik::messages {
namespace {

// The line break inside message texts. The folder and start messages append it between pieces
// rather than writing it inside one literal.
const QString kCrLf = QStringLiteral("\r\n");

// defaultButton counts the buttons from 1, so with ui::Buttons::YesNo a 2 makes No the default.
// Each question here that could lose or change work uses that.
ui::Message message(const QString &text, ui::Buttons buttons, int defaultButton, ui::Icon icon)
{
    return ui::Message{title(), text, buttons, defaultButton, icon};
}

// The start's messages take the first button as the default.
ui::Message startMessage(const QString &text, ui::Buttons buttons, ui::Icon icon)
{
    // The first button becomes the default, so an Ok notice takes Ok and the YesNo offers at the
    // start (earlierFormFolder, brokenFolderLesson, offerSetup) take Yes.
    return message(text, buttons, 1, icon);
}

} // namespace

QString title()
{
    return QStringLiteral("Електронен урок");
}

// --- captions ---

QString builtInCaption()
{
    return QStringLiteral("Зорвик - урочно съдържание.");
}

QString lessonCaption(const content::LessonState &state)
{
    // The stored version text is cut to its leading number by ui::leadingNumber and formatted
    // again by ui::versionText before it is shown. The date is appended as the state holds it.
    const QString version = ui::versionText(ui::leadingNumber(state.versionText()));
    return builtInCaption() + QLatin1Char(' ') + state.topic() + QStringLiteral("  Версия ") +
           version + QStringLiteral(" от ") + state.versionDate();
}

// --- the lesson window ---

ui::Message noConfiguration()
{
    // The first line is the message's own number, "1", shown as a line of the text; the four
    // pieces become four lines.
    return message(QStringList{QStringLiteral("1"),
                               QStringLiteral("Липсва съответстващ конфигурационен файл  "),
                               QStringLiteral("Моля, копирайте изпълнимия и коректния "
                                              "конфигурационен файл"),
                               QStringLiteral("в основната директория на урока ")}
                       .join(kCrLf),
                   ui::Buttons::Ok, 2, ui::Icon::Critical);
}

ui::Message askExit()
{
    return message(QStringLiteral("Желаете ли изход от урока?"), ui::Buttons::YesNo, 2,
                   ui::Icon::None);
}

ui::Message unfitConfiguration()
{
    // As in noConfiguration, the leading "3" is the number, shown as the first line.
    return message(QStringList{QStringLiteral("3"),
                               QStringLiteral("Използваният конфигурационния файл е некоректен!"),
                               QStringLiteral("Кодът на несъответствие е: "),
                               QStringLiteral("Моля, минете през режим Настройка.")}
                       .join(kCrLf),
                   ui::Buttons::Ok, 2, ui::Icon::Critical);
}

ui::Message noLessonMessage()
{
    // The empty text still carries the title and an OK button, so a caller can show it for a
    // number that has no message.
    return message(QString(), ui::Buttons::Ok, 1, ui::Icon::None);
}

// --- the exit report ---

ui::Message reportUnkeptCharacters(const QString &fileName, const ui::UnkeptCharacters &unkept)
{
    // The two-argument arg() fills %1 and %2 in one pass, so a file name that itself holds "%2" is
    // not replaced by the character list.
    return message(QStringLiteral("Отчетът %1 е записан, но тези знаци не могат да се "
                                  "запазят в него:\r\n%2")
                       .arg(fileName, ui::unkeptText(unkept)),
                   ui::Buttons::Ok, 1, ui::Icon::None);
}

ui::Message reportFailed(const QString &fileName, const QString &reason)
{
    // A default of 1 makes the first button of ui::Buttons::RetryReturnLeave the default.
    return message(QStringLiteral("Отчетът с въведените отговори не можа да бъде записан във "
                                  "файла %1.\r\nПричина: %2.\r\nАко излезете без "
                                  "отчета, въведените отговори ще бъдат загубени.")
                       .arg(fileName, reason),
                   ui::Buttons::RetryReturnLeave, 1, ui::Icon::Critical);
}

QString reportUnkeptNote(const QString &fileName, const ui::UnkeptCharacters &unkept)
{
    // Uses a bare "\n" rather than kCrLf, because this note goes to the error output, not to a
    // box.
    return QStringLiteral("%1: знаци, които файлът не може да запази:\n%2")
        .arg(fileName, ui::unkeptText(unkept));
}

QString reportFailedNote(const QString &fileName, const QString &reason)
{
    return QStringLiteral("отчетът %1 не можа да бъде записан: %2").arg(fileName, reason);
}

QString reportWrittenWords(const QString &fileName)
{
    return QStringLiteral("Отчетът е записан във файла %1.").arg(fileName);
}

QString reportNotWrittenWords()
{
    return QStringLiteral("Отчетът не е записан.");
}

// --- the tasks window ---

ui::Message askChangeTask()
{
    return message(QStringLiteral("Да премина ли към друга задача?"), ui::Buttons::YesNo, 2,
                   ui::Icon::None);
}

ui::Message askHardTask()
{
    return message(
        QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?"),
        ui::Buttons::YesNo, 2, ui::Icon::None);
}

ui::Message noTaskQuestion()
{
    return message(QString(), ui::Buttons::YesNo, 2, ui::Icon::None);
}

ui::Message saveFailed(const QString &fileName, const QString &reason)
{
    return message(QStringLiteral("Записът на файла %1 не бе успешен.\r\nПричина: %2.\r\n"
                                  "Въведеният отговор е запазен в прозореца. "
                                  "Проверете дали в папката може да се записва и опитайте "
                                  "отново.")
                       .arg(fileName, reason),
                   ui::Buttons::Ok, 1, ui::Icon::Critical);
}

ui::Message unkeptCharacters(const QString &fileName, const ui::UnkeptCharacters &unkept)
{
    // An empty set picks the wording that says only that the file was written; in both wordings %2
    // is filled from ui::unkeptText(unkept).
    return message((unkept.isEmpty() ? QStringLiteral("Файлът %1 е записан.\r\n%2")
                                     : QStringLiteral("Файлът %1 е записан, но тези знаци не "
                                                      "могат да се запазят в него:\r\n%2"))
                       .arg(fileName, ui::unkeptText(unkept)),
                   ui::Buttons::Ok, 1, ui::Icon::None);
}

ui::Message solutionNotShown()
{
    return message(
        QStringLiteral("Решението на автора още не е показано, затова нищо не е записано.\r\n"
                       "То се показва в полето „Решение“, когато времето за задачата изтече."),
        ui::Buttons::Ok, 1, ui::Icon::None);
}

ui::Message replaceSavedAnswer(const QString &fileName)
{
    // A default of 2 makes No the default, so taking the default keeps the saved answer in the
    // file.
    return message(QStringLiteral("Във файла %1 е записан отговорът на задачата.\r\n"
                                  "Да го заменя ли с решението на автора?")
                       .arg(fileName),
                   ui::Buttons::YesNo, 2, ui::Icon::None);
}

// --- the start of a lesson in a folder ---

QString shownFolder(const QString &folder)
{
    // Wraps the path in „ and “ after QDir::toNativeSeparators, so on Windows "C:/lessons/math" is
    // shown as „C:\lessons\math“.
    return QStringLiteral("„") + QDir::toNativeSeparators(folder) + QStringLiteral("“");
}

ui::Message folderMissing(const QString &folder)
{
    return startMessage(
        QStringLiteral("Папката на урока %1 не съществува или не може да бъде отворена.")
            .arg(shownFolder(folder)),
        ui::Buttons::Ok, ui::Icon::Critical);
}

ui::Message folderInUse(const QString &folder)
{
    return startMessage(
        QStringLiteral("Урокът в папката %1 вече е отворен.").arg(shownFolder(folder)) + kCrLf +
            QStringLiteral("В една папка урокът може да е отворен само веднъж: продължете в "
                           "отворения урок или го затворете и започнете отново."),
        ui::Buttons::Ok, ui::Icon::Critical);
}

ui::Message earlierFormFolder(const QString &folder, const QString &storesFile)
{
    // Unlike the sentence above it, the command line shows the folder with native separators but
    // without shownFolder's quotes. Through startMessage the YesNo offer defaults to Yes.
    return startMessage(
        QStringLiteral("Урокът в папката %1 е в по-ранния вид (%2) и не може да бъде "
                       "показан. Командата")
                .arg(shownFolder(folder), storesFile) +
            kCrLf + QStringLiteral("zorvik-lesson convert ") + QDir::toNativeSeparators(folder) +
            kCrLf + QStringLiteral("го превръща в урок с lesson.json.") + kCrLf + kCrLf +
            QStringLiteral("Да започне ли вграденият урок?"),
        ui::Buttons::YesNo, ui::Icon::Critical);
}

ui::Message brokenFolderLesson(const QString &folder, const QString &problem)
{
    // problem is appended rather than passed to arg(), so any % sign in it reaches the box
    // unchanged.
    return startMessage(
        QStringLiteral("Урокът в папката %1 не може да бъде показан:").arg(shownFolder(folder)) +
            kCrLf + problem + kCrLf +
            QStringLiteral("(zorvik-lesson check изброява всички грешки)") + kCrLf + kCrLf +
            QStringLiteral("Да започне ли вграденият урок?"),
        ui::Buttons::YesNo, ui::Icon::Critical);
}

ui::Message copyFailed(const QString &folder, const QString &error)
{
    // error is appended after the arg() call in the same way.
    return startMessage(QStringLiteral("Копието на урока не може да бъде записано в папката %1:")
                                .arg(shownFolder(folder)) +
                            kCrLf + error + kCrLf + QStringLiteral("Урокът се показва без копие."),
                        ui::Buttons::Ok, ui::Icon::Critical);
}

ui::Message noSuchLesson(const QString &name, const QStringList &carried)
{
    // The carried names are joined with ", "; an empty list leaves nothing between "са:" and the
    // closing full stop.
    return startMessage(QStringLiteral("Програмата няма урок „%1“. Уроците ѝ са: %2.")
                            .arg(name, carried.join(QStringLiteral(", "))),
                        ui::Buttons::Ok, ui::Icon::Critical);
}

ui::Message offerSetup(const QString &folder)
{
    return startMessage(
        QStringLiteral("Урокът в папката %1 още няма своя настройка.").arg(shownFolder(folder)) +
            kCrLf + QStringLiteral("Да се отвори ли прозорецът за настройка на урока в нея?"),
        ui::Buttons::YesNo, ui::Icon::None);
}

ui::Message setupNotFound()
{
    return startMessage(QStringLiteral("Прозорецът за настройка не може да бъде отворен: "
                                       "програмата zorvik-setup не е намерена нито до тази "
                                       "програма, нито в пътищата за търсене (PATH).") +
                            kCrLf + QStringLiteral("Урокът продължава без настройка."),
                        ui::Buttons::Ok, ui::Icon::Critical);
}

ui::Message startQuestion(const QString &text, bool yesIsDefault)
{
    // Unlike startMessage, the caller chooses the default here: 1 for Yes, 2 for No.
    return message(text, ui::Buttons::YesNo, yesIsDefault ? 1 : 2, ui::Icon::None);
}

QString folderLessonQuestion(const QString &folder, const QString &defaultTopic,
                             const QString &topic)
{
    // The two-argument arg() fills the folder and defaultTopic in one pass. The question about
    // topic is a separate arg() on its own literal, so a topic holding "%1" does not disturb the
    // first sentence.
    return QStringLiteral("В папката %1 още няма урок и настройка. Ако не изберете друг урок, "
                          "в нея се показва урокът „%2“.")
               .arg(shownFolder(folder), defaultTopic) +
           kCrLf + QStringLiteral("Папката за урока „%1“ ли е?").arg(topic);
}

QString changeLessonQuestion(const QString &topic)
{
    // Three lines: the question, then what Yes does (a copy is written to the folder and shown
    // from then on) and what No does (nothing is written, and the program asks again next time).
    return QStringLiteral("Ще променяте ли урока „%1“ (текстовете, задачите, картините)?")
               .arg(topic) +
           kCrLf +
           QStringLiteral("Да: в папката се записва копие на урока, което можете да "
                          "променяте, и програмата показва урока от папката и занапред.") +
           kCrLf +
           QStringLiteral("Не: урокът се показва, без нищо да се записва в папката; следващия "
                          "път програмата пита отново.");
}

} // namespace zorvik::messages
