#pragma once
// The lesson's switches, numbered as the configuration file holds them (1 to 40), with what
// each one turns on. The lesson reads them by these names; the setup tool shows their meanings.

#include <QString>

#include <array>

namespace zorvik::content {

enum class Switch : int {
    TaskList = 1,                // the task list of the tasks window
    TaskClock = 3,               // the remaining-time label of a task
    Dictionary = 4,              // the term list and its definitions
    Guidance = 5,                // a task's guidance after its guidance delay
    Solutions = 6,               // every task's solution when its time runs out (else task 1's)
    AppearanceMenu = 7,          // "Цвят/шрифт"
    LevelView = 8,               // the level list of the level/type dialog
    ExtraMaterial = 9,           // information entry 1, "Допълнителен материал"
    Plan = 10,                   // the plan list and the points' texts
    SaveAnswerOnly = 11,         // "Запис само решение"
    ExitReport = 12,             // the report of typed answers on leaving
    ReadingTape = 13,            // the reading tape; a countdown greys "Задачи/Речник"
    MoreTasksMenu = 14,          // "+ M задачи"
    SaveStatementAndAnswer = 15, // "Запис условие+решение"
    TasksFromStart = 16, // "Задачи/Речник" enabled from the start and after every point
    PlanStaysEnabled = 17,  // the plan list stays usable while a point is read
    ResumeReadingTime = 18, // a point chosen again resumes its remaining time
    PlanTape = 19,          // the plan tape; information entries 3 and 5
    InfoEntries4And6 = 20,  // information entries 4 and 6
    InfoEntries5And7 = 21,  // information entries 5 and 7
    InfoEntries6And8 = 22,  // information entries 6 and 8
    InfoEntries7And9 = 23,  // information entries 7 and 9
    FocusMenu = 24,         // "Фокус" of both windows
    AskHardTask = 25,       // the question before a task of raised difficulty
    TypeView = 26,          // the type list of the level/type dialog
    ScrambledTexts = 31,    // the task texts are stored scrambled; second report name
};

// The switch's number in the configuration file.
constexpr int switchNumber(Switch s)
{
    return int(s);
}

// A switch with what it turns on, in words for a teacher.
struct SwitchMeaning
{
    Switch which;
    const char16_t *meaning;
};

// Every switch the lesson reads, in number order.
inline constexpr std::array<SwitchMeaning, 26> kSwitchMeanings = {{
    {Switch::TaskList, u"Списък със задачите"},
    {Switch::TaskClock, u"Часовник с оставащото време за задачата"},
    {Switch::Dictionary, u"Речник на термините"},
    {Switch::Guidance, u"Допълнително упътване след определеното време"},
    {Switch::Solutions,
     u"Решението на всяка задача се показва, щом времето ѝ изтече (иначе само на задача 1)"},
    {Switch::AppearanceMenu, u"Меню „Цвят/шрифт“: цветове и шрифт на прозорците"},
    {Switch::LevelView, u"Изглед по сложност в „Ниво/Вид на задачи“"},
    {Switch::ExtraMaterial, u"Информация: „Допълнителен материал“"},
    {Switch::Plan, u"Достъп до плана и до текста на точките"},
    {Switch::SaveAnswerOnly, u"Запис само на решението"},
    {Switch::ExitReport, u"Отчет с въведените отговори при изход от урока"},
    {Switch::ReadingTape, u"Лента с оставащото време за четене"},
    {Switch::MoreTasksMenu, u"Меню „+ M задачи“ за задачите извън списъка"},
    {Switch::SaveStatementAndAnswer, u"Запис на условие и решение"},
    {Switch::TasksFromStart,
     u"„Задачи/Речник“ достъпно от началото, без да се чака краят на плана"},
    {Switch::PlanStaysEnabled, u"Планът остава достъпен, докато тече времето за четене"},
    {Switch::ResumeReadingTime, u"Отново избрана точка продължава оставащото си време"},
    {Switch::PlanTape,
     u"Лента на изминатия план; информация: „Държавни образователни изисквания“ и „Цел на "
     u"урока“"},
    {Switch::InfoEntries4And6, u"Информация: „Продължителност на урока“ и „Междупредметни връзки“"},
    {Switch::InfoEntries5And7, u"Информация: „Цел на урока“ и „Вътрешно предметни връзки“"},
    {Switch::InfoEntries6And8, u"Информация: „Междупредметни връзки“ и „Необходими пособия“"},
    {Switch::InfoEntries7And9, u"Информация: „Вътрешно предметни връзки“ и „Ход на урока“"},
    {Switch::FocusMenu, u"Меню „Фокус“: текстът в голям изглед"},
    {Switch::AskHardTask, u"Въпрос преди задача с повишена трудност"},
    {Switch::TypeView, u"Изглед по вид в „Ниво/Вид на задачи“"},
    {Switch::ScrambledTexts, u"Кодирани текстове на урока"},
}};

// What switch s turns on, in words ("" for a number the lesson does not read).
inline QString switchMeaning(Switch s)
{
    for (const SwitchMeaning &m : kSwitchMeanings)
        if (m.which == s) return QString::fromUtf16(m.meaning);
    return QString();
}

} // namespace zorvik::content
