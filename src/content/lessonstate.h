#pragma once
// The lesson's stores: every list and text of the lesson, held as plain data by one object
// that main() creates and every window reads and writes by reference.
//
// Each member is named after the store it holds (Plan_Zorvik(0) -> planZorvik, Spi_GR(k) ->
// spiGr[k]). Item positions and item-0 conventions are kept: item 0 of a list is its header or
// control value, item i belongs to plan entry, task, term or switch i. Numbers are decimal text.

#include "pictureref.h"
#include "switches.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace zorvik::content {

// The item at a position, or the empty text past the end (the lists never fail a read).
inline QString item(const QStringList &list, qsizetype index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

// The lists of the level/type store Wremena(k), by what they hold; 3 and 5 are the dialog's
// views and live in the dialog.
enum WremenaList : std::size_t {
    GuidanceDelays = 0,
    TimeLimits = 1,
    ReadingTimes = 2,
    Levels = 4,
    TypeNames = 6,
};

// The picture-number lists Spi_GR(k), by what the pictures belong to.
enum PictureList : std::size_t {
    TermPictures = 0,
    TaskPictures = 1,
    SolutionPictures = 2,
    PlanPictures = 3,
};

// The look the appearance window applies, read from the appearance list as one value.
struct Look
{
    QString face;                     // item 1
    double size = 0;                  // item 2, in points
    std::int32_t formBackground = 0;  // item 3 (its red, green, blue parts follow it)
    std::int32_t fieldBackground = 0; // item 7
    std::int32_t textColour = 0;      // item 11
    std::int32_t buttonColour = 0;    // item 15
};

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

    // --- lists of the level/type store (Wremena), indexed by WremenaList ---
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

    // --- what the lesson says about itself beyond its stores ---
    QList<double> recommendedLimits; // item n: task n's recommended time limit in seconds, 0 = none
    QList<double> recommendedDelays; // item n: task n's recommended guidance delay, 0 = none
    QStringList teacherMenus;        // item i: the menu label of teacher's text i (1..9)
    QStringList authorMenus;         // item i: the menu label of authors' text i (1..3)
    QString tasksWindowCaption;      // the tasks window's caption

    // The menu labels of the teacher's texts (9) and the authors' texts (3), in order: the
    // lesson's own where it names them, the usual ones elsewhere (a lesson made in code).
    QStringList teacherMenuLabels() const;
    QStringList authorMenuLabels() const;

    // Switch n: the value of the first character of its item, 0 when missing or not a digit.
    int readSwitch(int n) const;
    // A switch counts as on from 1 up.
    bool switchOn(Switch s) const { return readSwitch(switchNumber(s)) >= 1; }

    // Lesson_Name: item 0 of Spi_GR(2).
    QString lessonName() const { return spiGr[2].value(0); }
    // Plan_Count: plan entries after the topic.
    int planCount() const { return int(planZorvik.size()) - 1; }
    // The catalogue size: labels in Uslowie_L(0) after item 0.
    int catalogueSize() const { return int(uslowieL[0].size()) - 1; }

    // Picture n of the numbered store, or the empty picture (null) for no such picture.
    Picture numberedPicture(qint64 n) const;
    // The picture number stored for a term, task, solution or plan entry, as text.
    QString pictureNumber(PictureList list, int index) const;
    // The picture a plan entry shows: its number read as the lesson reads it (the leading
    // digits), null for none or for a number the store has no picture for.
    Picture planPicture(int entry) const;

    // --- the lesson window's shared and service lists (List_Ur(1), List_Ur(3)) ---
    // The topic: item 0 of Plan_Zorvik(0).
    QString topic() const { return item(planZorvik, 0); }
    // The term list's position last chosen (item 1 of List_Ur(1)).
    qint64 termPosition() const;
    void setTermPosition(int position);
    // The focus view's text size last chosen, and its position in the size list (items 4, 5).
    QString focusSizeChoice() const;
    void setFocusSize(const QString &points, int position);
    // The configuration's lesson name, version x 100 and version date, as stored.
    void setNameRead(const QString &name);
    QString versionText() const;
    void setVersionText(const QString &text);
    QString versionDate() const;
    void setVersionDate(const QString &text);

    // The number of catalogue tasks the task list offers (item 0 of Uslowie_L(0)).
    int offeredCount() const;
    // The look of the appearance list.
    Look look() const;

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
    // Task n's difficulty level, as stored and as a number, and its Level_Factor.
    QString taskLevelText(int n) const;
    double taskLevel(int n) const;
    int taskLevelFactor(int n) const { return levelFactor(taskLevel(n)); }
    // The first line of task n's statement and the first of its solution (Redowe_L(1), (2)).
    qint64 statementStart(int n) const;
    qint64 solutionStart(int n) const;
    // Task n's type name.
    QString taskTypeName(int n) const;
    // Plan entry i's reading time in whole seconds (Wremena(2)), before any lower limit.
    qint64 readingTime(int i) const;
    void setReadingTime(int i, const QString &seconds);
    // The text last typed as the answer to task n.
    QString typedAnswer(int n) const;
    void setTypedAnswer(int n, const QString &text);

    // Task n's recommended time limit and guidance delay: the seconds the pupil really gets
    // (after the level factor), as the lesson's author recommends them; 0 when none.
    double recommendedLimit(int n) const;
    double recommendedDelay(int n) const;

    // Level_Factor of a stored level: 1 up to 1, 10 up to 2, 1000 above.
    static int levelFactor(double level);
};

// Writes an item, growing the list with empty items where it is too short.
void setItem(QStringList &list, qsizetype index, const QString &value);

} // namespace zorvik::content
