/*
 * Builds the setup window's messages, and the phrases that go into them, under the setup title
 * rather than the lesson's. Boxes pass through a local message() helper, and help() then replaces
 * the helper's title and text. The reason functions and trialFileNotCopied return lower-case
 * clauses, not messages; joinReasons joins two such texts with "; ". numberList renders task
 * numbers for replaceTypedValues and overlongTasks.
 */
#include "setupmessages.h"

#include <QStringList>

namespace zorvik::messages::setup {
namespace {

// Has the same shape as the lesson's helper but uses this namespace's title(); defaultButton
// counts from 1.
ui::Message message(const QString &text, ui::Buttons buttons, int defaultButton, ui::Icon icon)
{
    return ui::Message{title(), text, buttons, defaultButton, icon};
}

QString numberList(const QList<int> &numbers)
{
    // For example, {2, 5, 7} becomes "2, 5, 7"; an empty list gives an empty string.
    QStringList texts;
    for (const int n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

} // namespace

QString title()
{
    return QStringLiteral("Зорвик — настройка на урока");
}

ui::Message help()
{
    // Starts from an empty OK message only for its buttons, default and icon; the title and text
    // are replaced below, and the title gains ": помощ".
    ui::Message m = message(QString(), ui::Buttons::Ok, 1, ui::Icon::None);
    m.title = title() + QStringLiteral(": помощ");
    // The sections are separated by a blank line, that is, two CR LF.
    m.text = QStringLiteral(
        "Този прозорец записва файла с настройките на урока в папката му. Урокът го чете, "
        "когато се пусне от тази папка; без него урокът започва заключен.\r\n\r\n"
        "„Готови настройки“ задава целия файл наведнъж: „Урок в клас“, „Самостоятелна "
        "работа“, „Контролна“ или „Всичко изключено“. „По подразбиране“ връща само своята "
        "страница към „Урок в клас“. И двете пазят името на урока, версията и датата, дават на "
        "всяка задача препоръчаните от урока времена и питат, преди да сменят написани от вас "
        "стойности. Менюто „+ M задачи“ се включва само когато има задачи извън списъка.\r\n\r\n"
        "Учебен час: времето за четене и за задачите в списъка се сравнява с 40 или 45 минути "
        "(или два часа); когато не се побират, редът става червен и го казва с думи.\r\n\r\n"
        "Превключватели: какво урокът позволява, всеки с изречение и номера си след него. "
        "Задръжте мишката над превключвател, за да прочетете какво прави.\r\n\r\n"
        "Задачи: колко задачи пази урокът и колко от тях са в списъка; за всяка задача — името "
        "и началото на условието ѝ, препоръчаните времена, нивото (избира се от нивата на "
        "урока), след колко секунди идва допълнителното упътване и колко време има за решаване. "
        "Ниво 2 умножава времената по 10, ниво 3 до 9 — по 1000. Вдясно от всяко поле стои "
        "времето, както ще го отброи урокът; време над учебен час е в червено и „Запис“ пита "
        "за него. „↺“ връща времената на една задача към препоръчаните, а „Препоръчаните "
        "времена за всички задачи“ — на всички.\r\n\r\n"
        "Време за четене: колко дълго се чете всяка точка от плана; число в „Коефициент за "
        "всички точки“ става веднага коефициент на всяка точка.\r\n\r\n"
        "Версия: номерът и датата, които заглавието на урока показва. Числата се пишат със "
        "запетая или с точка: „1,1“ и „1.1“ са едно и също.\r\n\r\n"
        "„Проба“ пуска урока с настройките, както са сега, без да ги записва: урокът работи от "
        "временна папка, която се изтрива, когато урокът се затвори.\r\n\r\n"
        "Клавиши: Tab и Shift+Tab — от поле на поле; Ctrl+Tab — следващата страница; "
        "Ctrl+Z и Ctrl+Shift+Z — отменя и връща всяка промяна в прозореца, в което и да е "
        "поле; Ctrl+S — „Запис“; Esc — „Отказ“; F1 — тази помощ.");
    return m;
}

ui::Message replaceTypedValues(const QString &what, bool taskCount, const QList<int> &tasks,
                               bool factors, bool version)
{
    // The phrases are added in a fixed order (task count, tasks, reading factors, version) and
    // then joined with "; ".
    QStringList replaced;
    if (taskCount) replaced << QStringLiteral("броят на задачите");
    if (!tasks.isEmpty())
        replaced << QStringLiteral("нивото или времената на задачи %1").arg(numberList(tasks));
    if (factors) replaced << QStringLiteral("коефициентите за четене");
    if (version) replaced << QStringLiteral("версията и датата ѝ");
    // With taskCount set and tasks {3, 4}, %2 becomes "броят на задачите; нивото или времената на
    // задачи 3, 4". The two-argument arg() fills what and that list in one pass. Yes is the
    // default.
    return message(QStringLiteral("%1 ще замени въведени стойности: %2.\r\nДа се заменят ли? "
                                  "(Ctrl+Z ги връща.)")
                       .arg(what, replaced.join(QStringLiteral("; "))),
                   ui::Buttons::YesNo, 1, ui::Icon::None);
}

ui::Message trialNoCopy(const QString &reason)
{
    return message(QStringLiteral("Пробата не може да започне: временното копие не може да бъде "
                                  "направено (%1).")
                       .arg(reason),
                   ui::Buttons::Ok, 1, ui::Icon::Critical);
}

ui::Message trialNoProgram()
{
    return message(QStringLiteral("Пробата не може да започне: програмата zorvik не е намерена "
                                  "нито до тази програма, нито в пътищата за търсене (PATH), или "
                                  "не се стартира."),
                   ui::Buttons::Ok, 1, ui::Icon::Critical);
}

QString trialFileNotCopied(const QString &relativePath)
{
    // Returns a lower-case clause rather than a message.
    return QStringLiteral("файлът %1 не може да бъде копиран").arg(relativePath);
}

ui::Message loadProblem(const QString &text)
{
    // The text is shown whole, as the body of an error box.
    return message(text, ui::Buttons::Ok, 1, ui::Icon::Critical);
}

QString fileUnfit(const QString &path, const QString &why, const QString &lessonName)
{
    // The three placeholders are filled in one pass, so a path or reason holding "%2" stays as
    // written.
    return QStringLiteral("Файлът %1 не пасва на урока: %2.\r\n\r\n"
                          "Прозорецът показва стойностите от файла с името "
                          "„%3“ и годна дата. Файлът остава непроменен, докато "
                          "не го замените с „Запис“.")
        .arg(path, why, lessonName);
}

QString fileUnusable(const QString &path, const QString &why)
{
    return QStringLiteral("Файлът %1 не може да се използва: %2.\r\n\r\n"
                          "Прозорецът започва с настройките „Урок в клас“. "
                          "Файлът остава непроменен, докато не натиснете "
                          "„Запис“.")
        .arg(path, why);
}

QString otherLessonReason(const QString &fileLesson, const QString &lessonName)
{
    return QStringLiteral("файлът е за урок „%1“, а този урок се казва „%2“")
        .arg(fileLesson, lessonName);
}

QString dateNotDateReason(int date)
{
    // Fills the number with arg(int); for example, 12345 gives "датата на версията 12345 не е
    // дата".
    return QStringLiteral("датата на версията %1 не е дата").arg(date);
}

QString dateTooEarlyReason(int date, int firstDate)
{
    // The chained arg() calls fill %1 first and then %2, so date comes before firstDate.
    return QStringLiteral("датата на версията %1 е преди %2").arg(date).arg(firstDate);
}

QString joinReasons(const QString &reasons, const QString &reason)
{
    // "; " goes only between texts: ("", "a") gives "a", and ("a", "b") gives "a; b".
    return reasons + (reasons.isEmpty() ? QString() : QStringLiteral("; ")) + reason;
}

ui::Message overlongTasks(const QList<int> &tasks, int minutes)
{
    // One task picks "Задача" and more pick "Всяка от задачи". The first arg() fills %1 and %2,
    // then the second puts minutes into %3. For example, tasks {4} and 45 give "Задача 4 има
    // време, по-дълго от учебния час (45 мин)."
    return message(
        QStringLiteral("%1 %2 има време, по-дълго от учебния час (%3 мин).\r\nДа се "
                       "запише ли файлът така?")
            .arg(tasks.size() == 1 ? QStringLiteral("Задача") : QStringLiteral("Всяка от задачи"),
                 numberList(tasks))
            .arg(minutes),
        ui::Buttons::YesNo, 2, ui::Icon::None);
}

ui::Message replaceUnfitFile(const QString &path)
{
    // A default of 2 keeps the unfit file unless Yes is chosen.
    return message(QStringLiteral("Файлът %1 не пасва на урока.\r\nДа бъде ли заменен с "
                                  "настройките от прозореца?")
                       .arg(path),
                   ui::Buttons::YesNo, 2, ui::Icon::None);
}

ui::Message saveFailed(const QString &path, const QString &reason)
{
    return message(QStringLiteral("Файлът %1 не може да бъде записан (%2).\r\nПредишният файл "
                                  "остава такъв, какъвто беше.")
                       .arg(path, reason),
                   ui::Buttons::Ok, 1, ui::Icon::Critical);
}

ui::Message saved(const QString &path)
{
    return message(QStringLiteral("Настройките са записани във файла %1.\r\nУрокът ще ги "
                                  "прочете, когато бъде пуснат от тази папка.")
                       .arg(path),
                   ui::Buttons::Ok, 1, ui::Icon::None);
}

ui::Message closeUnsaved()
{
    // A default of 2, that is No, keeps the window open.
    return message(QStringLiteral("Настройките са променени, но не са записани.\r\nДа се "
                                  "затвори ли прозорецът без запис?"),
                   ui::Buttons::YesNo, 2, ui::Icon::None);
}

ui::Message closeUnsavedWithoutFile(const QString &fileName)
{
    // fileName names the file without which the lesson starts locked; No is the default.
    return message(QStringLiteral("Настройките не са записани: без файла %1 урокът започва "
                                  "заключен.\r\nДа се затвори ли прозорецът без запис?")
                       .arg(fileName),
                   ui::Buttons::YesNo, 2, ui::Icon::None);
}

} // namespace zorvik::messages::setup
