#include "lessonstate.h"

#include "ui/numtext.h"

namespace zorvik::content {

int LessonState::readSwitch(int n) const
{
    const QString text = item(switchList, n);
    if (n < 1 || text.isEmpty() || !text.at(0).isDigit()) return 0;
    return text.at(0).digitValue();
}

Picture LessonState::numberedPicture(qint64 n) const
{
    if (n < 0 || n >= qint64(grafikaG.size())) return nullptr;
    return grafikaG[std::size_t(n)];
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
    return ui::leadingNumber(item(wremena[1], n));
}

double LessonState::taskDelay(int n) const
{
    return ui::leadingNumber(item(wremena[0], n));
}

void LessonState::setTaskLimit(int n, const QString &seconds)
{
    setItem(wremena[1], n, seconds);
}

void LessonState::setTaskDelay(int n, const QString &seconds)
{
    setItem(wremena[0], n, seconds);
}

double LessonState::taskLevel(int n) const
{
    return ui::leadingNumber(item(wremena[4], n));
}

qint64 LessonState::readingTime(int i) const
{
    return ui::leadingWhole(item(wremena[2], i));
}

QString LessonState::typedAnswer(int n) const
{
    return item(listUn3, n);
}

void LessonState::setTypedAnswer(int n, const QString &text)
{
    setItem(listUn3, n, text);
}

int LessonState::levelFactor(double level)
{
    if (level > 2) return 1000;
    if (level > 1) return 10;
    return 1;
}

void setItem(QStringList &list, qsizetype index, const QString &value)
{
    if (index < 0) return;
    while (list.size() <= index)
        list.append(QString());
    list[index] = value;
}

} // namespace zorvik::content
