#include "lessonstate.h"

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
