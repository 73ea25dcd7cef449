#pragma once
// The lesson's switches, numbered as the configuration file holds them (1 to 40), and one table
// with a row for each switch the lesson reads: what it turns on, what it does and its group. The
// lesson reads the switches by these names; the setup tool shows the rows.

#include <QString>

#include <array>
#include <cstddef>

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

// The groups a teacher finds the switches in.
enum class SwitchGroup : int {
    PlanAndReading,
    TasksAndDictionary,
    Menus,
    View,
};

inline constexpr std::array<const char16_t *, 4> kSwitchGroupTitles = {
    u"План и четене",
    u"Задачи и речник",
    u"Менюта",
    u"Изглед",
};

// One row per switch the lesson reads: what it turns on, in a teacher's short sentence; what it
// does in the lesson, in a teacher's words; and the group it belongs to. The rows stand grouped,
// in the order the setup window shows them.
struct SwitchRow
{
    Switch which;
    SwitchGroup group;
    const char16_t *meaning;
    const char16_t *help;
};

inline constexpr std::array<SwitchRow, 26> kSwitches = {{
    {Switch::Plan, SwitchGroup::PlanAndReading, u"Достъп до плана и до текста на точките",
     u"Учениците избират точки от плана и четат текста им. Изключен: планът е заключен и вместо "
     u"текста стои „Достъпът до учебния материал е забранен!“."},
    {Switch::ReadingTape, SwitchGroup::PlanAndReading, u"Лента с оставащото време за четене",
     u"Вертикалната лента вдясно показва колко време остава за четене на избраната точка."},
    {Switch::TasksFromStart, SwitchGroup::PlanAndReading,
     u"„Задачи/Речник“ достъпно от началото, без да се чака краят на плана",
     u"Учениците могат да отидат на задачите веднага. Изключен: менюто „Задачи/Речник“ се "
     u"отключва едва когато времето за четене на всички точки изтече."},
    {Switch::PlanStaysEnabled, SwitchGroup::PlanAndReading,
     u"Планът остава достъпен, докато тече времето за четене",
     u"Докато тече времето за четене на точка, може да се избере друга. Изключен: планът е "
     u"заключен, докато времето на избраната точка не изтече."},
    {Switch::ResumeReadingTime, SwitchGroup::PlanAndReading,
     u"Отново избрана точка продължава оставащото си време",
     u"Точка, избрана повторно, продължава отброяването оттам, докъдето е стигнала. Изключен: "
     u"започва отначало с пълното си време."},
    {Switch::TaskList, SwitchGroup::TasksAndDictionary, u"Списък със задачите",
     u"Учениците избират задача от списъка в прозореца „Задачи/Речник“. Изключен: списъкът е "
     u"заключен."},
    {Switch::TaskClock, SwitchGroup::TasksAndDictionary, u"Часовник с оставащото време за задачата",
     u"Показва колко секунди остават за решаване на задачата."},
    {Switch::Dictionary, SwitchGroup::TasksAndDictionary, u"Речник на термините",
     u"Учениците търсят термини и четат определенията им. Изключен: вместо определение стои "
     u"„Достъпът до речника е забранен!“."},
    {Switch::Guidance, SwitchGroup::TasksAndDictionary,
     u"Допълнително упътване след определеното време",
     u"Когато мине времето „Упътване след“ на задачата, под условието се появява допълнителен "
     u"ред с упътване. Изключен: упътване няма."},
    {Switch::Solutions, SwitchGroup::TasksAndDictionary,
     u"Авторското решение на задача се показва, щом времето ѝ изтече (иначе само на задача 1)",
     u"Когато времето на задача изтече, урокът показва авторското решение. Изключен: решението "
     u"се показва само на задача 1, а на другите — „Нямате достъп за раглеждане на "
     u"решението!“."},
    {Switch::LevelView, SwitchGroup::TasksAndDictionary,
     u"Изглед по сложност в „Ниво/Вид на задачи“",
     u"В прозореца „Ниво/Вид на задачи“ може да се види сложността на всяка задача и да се "
     u"избере задача оттам."},
    {Switch::SaveAnswerOnly, SwitchGroup::TasksAndDictionary,
     u"Ученикът записва своя отговор във файл („Запис само решение“)",
     u"Ученикът може да запише отговора си във файл в папката на урока („Запис само "
     u"решение“)."},
    {Switch::ExitReport, SwitchGroup::TasksAndDictionary,
     u"Отчет с въведените отговори при изход от урока",
     u"При изход урокът записва в папката си файл с всички въведени отговори — за учителя."},
    {Switch::MoreTasksMenu, SwitchGroup::TasksAndDictionary,
     u"Меню „+ M задачи“ за задачите извън списъка",
     u"Задачите, които са запазени, но не са в списъка, се добавят към него с менюто „+ M "
     u"задачи“ (M е броят им)."},
    {Switch::SaveStatementAndAnswer, SwitchGroup::TasksAndDictionary,
     u"Ученикът записва условието и своя отговор във файл („Запис условие+решение“)",
     u"Ученикът може да запише условието заедно с отговора си във файл в папката на урока "
     u"(„Запис условие+решение“)."},
    {Switch::AskHardTask, SwitchGroup::TasksAndDictionary,
     u"Въпрос преди задача с повишена трудност",
     u"Преди задача с ниво над 1 урокът пита „Задачата е с повишена трудност! Смятате ли, че ще "
     u"се справите?“."},
    {Switch::TypeView, SwitchGroup::TasksAndDictionary, u"Изглед по вид в „Ниво/Вид на задачи“",
     u"В прозореца „Ниво/Вид на задачи“ може да се види видът на всяка задача („физика“, "
     u"„логическа“...) и да се избере задача оттам."},
    {Switch::ExtraMaterial, SwitchGroup::Menus, u"Информация: „Допълнителен материал“",
     u"Отключва точката „Допълнителен материал“ от менюто „Информация за урока“."},
    {Switch::PlanTape, SwitchGroup::Menus,
     u"Лента на изминатия план; информация: „Държавни образователни изисквания“ и „Цел на "
     u"урока“",
     u"Показва хоризонталната лента с изминатата част от плана и отключва двете точки от менюто "
     u"„Информация за урока“."},
    {Switch::InfoEntries4And6, SwitchGroup::Menus,
     u"Информация: „Продължителност на урока“ и „Междупредметни връзки“",
     u"Отключва двете точки от менюто „Информация за урока“."},
    {Switch::InfoEntries5And7, SwitchGroup::Menus,
     u"Информация: „Цел на урока“ и „Вътрешно предметни връзки“",
     u"Отключва двете точки от менюто „Информация за урока“."},
    {Switch::InfoEntries6And8, SwitchGroup::Menus,
     u"Информация: „Междупредметни връзки“ и „Необходими пособия“",
     u"Отключва двете точки от менюто „Информация за урока“."},
    {Switch::InfoEntries7And9, SwitchGroup::Menus,
     u"Информация: „Вътрешно предметни връзки“ и „Ход на урока“",
     u"Отключва двете точки от менюто „Информация за урока“."},
    {Switch::FocusMenu, SwitchGroup::Menus, u"Меню „Фокус“: текстът в голям изглед",
     u"Менюто „Фокус“ показва текста в голям прозорец — удобно за проектор."},
    {Switch::AppearanceMenu, SwitchGroup::View, u"Меню „Цвят/шрифт“: цветове и шрифт на прозорците",
     u"Учениците могат да сменят цветовете и шрифта на прозорците до края на урока."},
    {Switch::ScrambledTexts, SwitchGroup::View, u"Кодирани текстове на урока",
     u"Само за урок, чиито текстове са записани кодирани: урокът ги разкодира, преди да ги "
     u"покаже."},
}};

// No switch has two rows.
constexpr bool switchRowsUnique()
{
    for (std::size_t a = 0; a < kSwitches.size(); ++a)
        for (std::size_t b = a + 1; b < kSwitches.size(); ++b)
            if (kSwitches[a].which == kSwitches[b].which) return false;
    return true;
}
static_assert(switchRowsUnique());

// The row of switch s, or nothing for a number the lesson does not read.
constexpr const SwitchRow *switchRow(Switch s)
{
    for (const SwitchRow &row : kSwitches)
        if (row.which == s) return &row;
    return nullptr;
}

// What switch s turns on, in words ("" for a number the lesson does not read).
inline QString switchMeaning(Switch s)
{
    const SwitchRow *row = switchRow(s);
    return row ? QString::fromUtf16(row->meaning) : QString();
}

// What switch s does in the lesson, in a teacher's words ("" for a number the lesson does not
// read).
inline QString switchHelp(Switch s)
{
    const SwitchRow *row = switchRow(s);
    return row ? QString::fromUtf16(row->help) : QString();
}

inline QString switchGroupTitle(SwitchGroup group)
{
    return QString::fromUtf16(kSwitchGroupTitles[std::size_t(group)]);
}

} // namespace zorvik::content
