/*
 * Reads and writes the lesson's stores as numbered items of plain string lists, through item() for
 * reads and setItem() for writes. An item past the end reads as empty text, which the number
 * readers turn into 0 and the picture readers into null. A write past the end grows the list
 * first, so setters can be called in any order on lists that are still short. Numbers are taken
 * from the leading part of the stored text with the ui helpers.
 */
#include "lessonstate.h"

#include "core/numtext.h"

namespace zorvik::content {

namespace {

// Lesson item i + 1 replaces usual label i when it is not empty, so item 0 of the lesson's list is
// never used. The result always has as many labels as the usual list; extra lesson items are
// ignored. Example: {"", "", "X"} with the three author labels replaces only the second one.
QStringList withUsualLabels(const QStringList &fromLesson, QStringList usual)
{
    for (int i = 0; i < int(usual.size()); ++i)
        if (!fromLesson.value(i + 1).isEmpty()) usual[i] = fromLesson.at(i + 1);
    return usual;
}

} // namespace

QStringList LessonState::teacherMenuLabels() const
{
    return withUsualLabels(teacherMenus,
                           {QStringLiteral("Допълнителен материал"),
                            QStringLiteral("Използвана литература & Internet site"),
                            QStringLiteral("Държавни образователни изисквания"),
                            QStringLiteral("Продължителност на урока"),
                            QStringLiteral("Цел на урока"), QStringLiteral("Междупредметни връзки"),
                            QStringLiteral("Вътрешно предметни връзки"),
                            QStringLiteral("Необходими пособия"), QStringLiteral("Ход на урока")});
}

QStringList LessonState::authorMenuLabels() const
{
    return withUsualLabels(authorMenus,
                           {QStringLiteral("Спонсор"), QStringLiteral("Автор на урока"),
                            QStringLiteral("За програмата")});
}

// Only the first character counts, so "10" reads as 1, "1 - няма" as 1 and "0 - " as 0. Item 0 is
// never read as a switch.
int LessonState::readSwitch(int n) const
{
    const QString text = item(switchList, n);
    if (n < 1 || text.isEmpty() || !text.at(0).isDigit()) return 0;
    return text.at(0).digitValue();
}

// Index 0 is within range here; it is planPicture's n > 0 test that keeps picture 0 from a plan
// entry.
Picture LessonState::numberedPicture(qint64 n) const
{
    if (n < 0 || n >= qint64(grafikaG.size())) return nullptr;
    return grafikaG[std::size_t(n)];
}

QString LessonState::pictureNumber(PictureList list, int index) const
{
    return item(spiGr[list], index);
}

Picture LessonState::planPicture(int entry) const
{
    // A number of 0 or less gives null without indexing the store.
    const qint64 n = ui::leadingTruncated(pictureNumber(PlanPictures, entry));
    return n > 0 ? numberedPicture(n) : nullptr;
}

qint64 LessonState::termPosition() const
{
    return ui::leadingWhole(item(listUr1, 1));
}

void LessonState::setTermPosition(int position)
{
    setItem(listUr1, 1, QString::number(position));
}

QString LessonState::focusSizeChoice() const
{
    return item(listUr1, 5);
}

void LessonState::setFocusSize(const QString &points, int position)
{
    setItem(listUr1, 4, points);
    setItem(listUr1, 5, QString::number(position));
}

void LessonState::setNameRead(const QString &name)
{
    setItem(listUr3, 1, name);
}

QString LessonState::versionText() const
{
    return item(listUr3, 3);
}

void LessonState::setVersionText(const QString &text)
{
    setItem(listUr3, 3, text);
}

QString LessonState::versionDate() const
{
    return item(listUr3, 10);
}

void LessonState::setVersionDate(const QString &text)
{
    setItem(listUr3, 10, text);
}

int LessonState::offeredCount() const
{
    // Item 0 of the catalogue holds this count; the task labels follow it from item 1.
    return int(ui::leadingWhole(item(uslowieL[0], 0)));
}

Look LessonState::look() const
{
    // The colours sit four items apart (3, 7, 11, 15) because each colour is followed by its red,
    // green and blue parts. The whole number is narrowed to 32 bits.
    auto colour = [this](int i) { return std::int32_t(ui::leadingWhole(item(appearanceList, i))); };
    Look look;
    look.face = item(appearanceList, 1);
    look.size = ui::leadingNumber(item(appearanceList, 2));
    look.formBackground = colour(3);
    look.fieldBackground = colour(7);
    look.textColour = colour(11);
    look.buttonColour = colour(15);
    return look;
}

int LessonState::countdownTask() const
{
    return int(ui::leadingWhole(item(listUr1, 2)));
}

void LessonState::setCountdownTask(int n)
{
    setItem(listUr1, 2, QString::number(n));
}

double LessonState::taskLimit(int n) const
{
    return ui::leadingNumber(item(wremena[TimeLimits], n));
}

double LessonState::taskDelay(int n) const
{
    return ui::leadingNumber(item(wremena[GuidanceDelays], n));
}

void LessonState::setTaskLimit(int n, const QString &seconds)
{
    setItem(wremena[TimeLimits], n, seconds);
}

void LessonState::setTaskDelay(int n, const QString &seconds)
{
    setItem(wremena[GuidanceDelays], n, seconds);
}

QString LessonState::taskLevelText(int n) const
{
    return item(wremena[Levels], n);
}

double LessonState::taskLevel(int n) const
{
    return ui::leadingNumber(taskLevelText(n));
}

qint64 LessonState::statementStart(int n) const
{
    return ui::leadingTruncated(item(redoweL[1], n));
}

qint64 LessonState::solutionStart(int n) const
{
    return ui::leadingTruncated(item(redoweL[2], n));
}

QString LessonState::taskTypeName(int n) const
{
    return item(wremena[TypeNames], n);
}

qint64 LessonState::readingTime(int i) const
{
    return ui::leadingWhole(item(wremena[ReadingTimes], i));
}

void LessonState::setReadingTime(int i, const QString &seconds)
{
    setItem(wremena[ReadingTimes], i, seconds);
}

QString LessonState::typedAnswer(int n) const
{
    return item(listUn3, n);
}

void LessonState::setTypedAnswer(int n, const QString &text)
{
    setItem(listUn3, n, text);
}

double LessonState::recommendedLimit(int n) const
{
    // An index outside the list reads as 0, the same value that means no recommendation.
    return n >= 0 && n < recommendedLimits.size() ? recommendedLimits.at(n) : 0;
}

double LessonState::recommendedDelay(int n) const
{
    return n >= 0 && n < recommendedDelays.size() ? recommendedDelays.at(n) : 0;
}

int LessonState::levelFactor(double level)
{
    // The bounds are strict: 2 gives 10, 2.5 gives 1000, and 1, 0 or a negative level give 1.
    if (level > 2) return 1000;
    if (level > 1) return 10;
    return 1;
}

void setItem(QStringList &list, qsizetype index, const QString &value)
{
    // A negative index is ignored. Example: index 3 on an empty list appends four empty items and
    // then sets item 3, so items 0 to 2 stay empty.
    if (index < 0) return;
    while (list.size() <= index)
        list.append(QString());
    list[index] = value;
}

} // namespace zorvik::content
