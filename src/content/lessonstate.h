#pragma once
// The lesson's stores: every list and text of the lesson, held as plain data by one object
// that main() creates and every window reads and writes by reference.
//
// Each member is named after the store it holds (Plan_Zorvik(0) -> planZorvik, Spi_GR(k) ->
// spiGr[k]). Item positions and item-0 conventions are kept: item 0 of a list is its header or
// control value, item i belongs to plan entry, task, term or switch i. Numbers are decimal text.

#include "picture.h"
#include "switches.h"

#include <QString>
#include <QStringList>
#include <array>

namespace zorvik::content {

struct LessonState
{
    // --- the lesson (plan, texts, pictures) ---
    QStringList planZorvik;           // Plan_Zorvik(0): item 0 topic, items 1..N plan entries
    QStringList podtochki;            // Podtochki(0..23): text of plan entry i
    QStringList dopylnM;              // Dopyln_M(0..9): teacher material i (1..9)
    QStringList reklamaPar;           // Reklama_Par(0..3): texts of the authors menu (1..3)
    std::array<Picture, 19> grafikaG; // Grafika_G(0..18): numbered pictures (null = none)
    std::array<Picture, 4> grafikaW;  // Grafika_W(1..3): 1 empty, 2 sponsor, 3 material
    // Every picture carries its description (what it shows), read with it from the stores.
    std::array<QStringList, 4> spiGr; // Spi_GR(0..3): picture numbers; Spi_GR(2) item 0 = name

    // --- lists of the level/type store (Wremena) ---
    // 0 guidance delays, 1 time limits, 2 plan reading times, 4 levels, 6 type names;
    // 3 and 5 are the dialog's views and live in the dialog.
    std::array<QStringList, 7> wremena;

    // --- shared lists of the lesson window ---
    QStringList listUr1;    // List_Ur(1): 1 term position, 2 countdown task, 4/5 focus size
    QStringList listUr3;    // List_Ur(3): 1 name read, 3 version x 100, 10 version date
    QStringList switchList; // Switch_List: item n is switch n ("0 - ", "1 - няма", "1")

    // --- questions, tasks and dictionary ---
    std::array<QStringList, 32> uslowieL; // Uslowie_L(0) catalogue; (1..31) task lines
    std::array<QStringList, 3> redoweL;   // Redowe_L(0..2): line ranges by task
    QStringList glosAll;                  // glos_All(0): item 0 header, 1..M term names
    QStringList glos;                     // Glos(0..23): definitions
    QStringList listUn3;                  // List_Un(3): typed answer of task k
    QStringList appearanceList;           // List_Un(2): the look the appearance window applies

    // Switch n: the value of the first character of its item, 0 when missing or not a digit.
    int readSwitch(int n) const;
    bool switchOn(int n) const { return readSwitch(n) >= 1; }
    bool switchOn(Switch s) const { return switchOn(switchNumber(s)); }

    // Lesson_Name: item 0 of Spi_GR(2).
    QString lessonName() const { return spiGr[2].value(0); }
    // Plan_Count: plan entries after the topic.
    int planCount() const { return int(planZorvik.size()) - 1; }
    // The catalogue size: labels in Uslowie_L(0) after item 0.
    int catalogueSize() const { return int(uslowieL[0].size()) - 1; }

    // Picture n of the numbered store, or the empty picture (null) for no such picture.
    Picture numberedPicture(qint64 n) const;

    // --- tasks (Wremena(0), (1), (4), List_Un(3)) and the running countdown (List_Ur(1)) ---
    // Countdown_Task: the task whose countdown runs, 0 for none (item 2 of List_Ur(1)).
    int countdownTask() const;
    void setCountdownTask(int n);
    // Task n's time limit and guidance delay in seconds, as stored (before the level factor).
    double taskLimit(int n) const;
    double taskDelay(int n) const;
    // The stored texts are replaced by "0" when the time ran out or the guidance came.
    void setTaskLimit(int n, const QString &seconds);
    void setTaskDelay(int n, const QString &seconds);
    // Task n's difficulty level, and its Level_Factor.
    double taskLevel(int n) const;
    int taskLevelFactor(int n) const { return levelFactor(taskLevel(n)); }
    // Plan entry i's reading time in whole seconds (Wremena(2)), before any lower limit.
    qint64 readingTime(int i) const;
    // The text last typed as the answer to task n.
    QString typedAnswer(int n) const;
    void setTypedAnswer(int n, const QString &text);

    // Level_Factor of a stored level: 1 up to 1, 10 up to 2, 1000 above.
    static int levelFactor(double level);
};

// The item at a position, or the empty text past the end (the lists never fail a read).
inline QString item(const QStringList &list, qsizetype index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

// Writes an item, growing the list with empty items where it is too short.
void setItem(QStringList &list, qsizetype index, const QString &value);

// The built-in lesson, read from the compiled-in resources.
LessonState builtInLesson();

} // namespace zorvik::content
