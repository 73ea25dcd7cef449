/*
 * Builds the exit report's text from the typed answers, then writes it through the Windows-1251
 * encoder and the whole-file writer.
 */
#include "exitreport.h"

#include "core/cp1251.h"
#include "core/files.h"

namespace zorvik::lesson {

QString reportText(const QStringList &answers, int taskCount)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Има въведен текст по следните задачи:") + crlf;
    for (int i = 1; i <= taskCount; ++i) {
        // Answers are indexed by task number from 1, so slot 0 is never read; a task past the
        // list's end counts as blank.
        const QString answer = i < answers.size() ? answers.at(i) : QString();
        if (!answer.trimmed().isEmpty()) {
            text += QStringLiteral("Задача  ") + QString::number(i) + crlf;
            text += answer + crlf;
        }
    }
    return text;
}

bool writeReport(const QString &path, const QString &text, QString *error,
                 ui::UnkeptCharacters *unkept)
{
    return ui::writeWholeFile(path, ui::toCp1251File(text, unkept), error);
}

} // namespace zorvik::lesson
