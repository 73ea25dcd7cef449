/*
 * Builds one fresh LessonState for the tasks tests and a helper that flips its numbered switches.
 * A test takes a copy from tasksLesson(), sets switches, levels, delays or limits, and then hands
 * it to the model or the window. Those write back into the same state: stored answers, and limits
 * and delays turned "0".
 */
#pragma once
// A small lesson for the tasks window: 13 catalogue tasks of which 12 are offered; tasks 1..12
// have a guidance line, two statement lines and two solution lines; task 13 has no lines.

#include "content/lessonstate.h"

namespace zorvik::testing {

inline content::LessonState tasksLesson()
{
    content::LessonState s;
    // 41 items, so switches 0..40 exist, and every one starts off as "0".
    s.switchList.fill(QStringLiteral("0"), 41);
    // Item 0 is the offered count, read as a leading whole number. Items 1..13 are the list
    // labels, so task 5 gives "05 ".
    s.uslowieL[0] = {QStringLiteral("12")};
    for (int k = 1; k <= 13; ++k)
        s.uslowieL[0].append(QStringLiteral("%1 ").arg(k, 2, 10, QLatin1Char('0')));
    for (int k = 1; k <= 12; ++k) {
        // Item 0 is the guidance, and item 1 is the guidance source when switch 31 is on (empty
        // here). Through redoweL, the statement is items 2..3 and the solution is items 4..5.
        s.uslowieL[k] = {QStringLiteral("упътване %1").arg(k), QString(),
                         QStringLiteral("L1 на %1").arg(k),    QStringLiteral("L2 на %1").arg(k),
                         QStringLiteral("S1 на %1").arg(k),    QStringLiteral("S2 на %1").arg(k)};
    }
    // Index 0 of each per-task list is a leading item, so task k's value sits at index k.
    s.redoweL[1] = {QStringLiteral("В ")};
    s.redoweL[2] = {QStringLiteral("В ")};
    s.wremena[0] = {QStringLiteral(" В")};
    s.wremena[1] = {QStringLiteral(" В")};
    s.wremena[4] = {QStringLiteral("0 564")};
    s.wremena[6] = {QStringLiteral("0-р")};
    // Fills tasks 1..39: delay 5 s, limit 20 s, level 1 except task 3 at level 2, and a type that
    // alternates between odd and even tasks.
    for (int k = 1; k <= 39; ++k) {
        s.redoweL[1].append(QStringLiteral("2"));
        s.redoweL[2].append(QStringLiteral("4"));
        s.wremena[0].append(QStringLiteral("5"));
        s.wremena[1].append(QStringLiteral("20"));
        s.wremena[4].append(k == 3 ? QStringLiteral("2") : QStringLiteral("1"));
        s.wremena[6].append(k % 2 ? QStringLiteral("физика") : QStringLiteral("логическа"));
    }
    // glos[i] is the definition shown for glosAll[i]. The term list leaves out item 0, and the
    // "\r\n" in item 2 reaches the field as a line break.
    s.glosAll = {QStringLiteral("В слсане"), QStringLiteral("циклични процеси"),
                 QStringLiteral("аритметични операции"), QStringLiteral("Блок-схема")};
    s.glos = {QStringLiteral("Text1"), QStringLiteral("повтарящи се действия"),
              QStringLiteral("събиране\r\nизваждане"), QStringLiteral("чертеж на алгоритъм")};
    // spiGr[1][k] and spiGr[2][k] give task k's statement and solution pictures, and "0" means
    // none. spiGr[2][0] is the prefix of the saved file names, as in KAVRI4_01.TXT.
    for (auto &list : s.spiGr)
        list.fill(QStringLiteral("0"), 36);
    s.spiGr[2][0] = QStringLiteral("KAVRI4");
    // The window keeps the remembered term row in item 1 and writes the current task into item 2.
    s.listUr1 = {QStringLiteral("01 кой термин"),
                 QStringLiteral("0"),
                 QStringLiteral("0"),
                 QString(),
                 QStringLiteral("12"),
                 QStringLiteral("0")};
    // Index k keeps the answer typed for task k.
    s.listUn3.fill(QString(), 98);
    // The window tests read item 1 as the window's font face and item 7 as the background of the
    // fields without focus.
    s.appearanceList = {QStringLiteral("всичко това е за управление на цветове"),
                        QStringLiteral("Times New Roman"),
                        QStringLiteral("12"),
                        QStringLiteral("128"),
                        QStringLiteral("128"),
                        QStringLiteral("0"),
                        QStringLiteral("0"),
                        QStringLiteral("32768"),
                        QStringLiteral("0"),
                        QStringLiteral("128"),
                        QStringLiteral("0"),
                        QStringLiteral("8"),
                        QStringLiteral("8"),
                        QStringLiteral("0"),
                        QStringLiteral("0"),
                        QStringLiteral("192"),
                        QStringLiteral("192"),
                        QStringLiteral("0"),
                        QStringLiteral("0")};
    return s;
}

// n indexes switchList directly, so it must be below its size, which is 41 here.
inline void setSwitch(content::LessonState &s, int n, bool on)
{
    s.switchList[n] = on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace zorvik::testing
