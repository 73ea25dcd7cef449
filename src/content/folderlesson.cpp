/*
 * Decides which carried lesson a folder is for. Only a new folder is considered: each carried
 * lesson after the default one is offered in turn through the ask callback. The first "yes" picks
 * that lesson, and a second question, defaulting to yes, decides whether exportLesson copies it
 * into the folder.
 */
#include "folderlesson.h"

#include "lessonfolder.h"
#include "messages.h"

#include <QDir>
#include <QFileInfo>

namespace zorvik::content {

bool folderIsNew(const QString &folder)
{
    const QDir dir(folder);
    if (holdsLesson(folder) || QFileInfo::exists(dir.filePath(kStoresFile))) return false;
    // Name filters ignore letter case: kavri4.zfg counts as well.
    return dir.entryList({QStringLiteral("*.zfg")}, QDir::Files | QDir::Hidden | QDir::System)
        .isEmpty();
}

FolderLesson chooseFolderLesson(const QString &folder, const YesNoQuestion &ask)
{
    FolderLesson result;
    if (!folderIsNew(folder)) return result;
    const QList<CarriedLesson> carried = carriedLessons();
    // The first entry is the default lesson, so with fewer than two there is nothing else to offer
    // and nothing is asked.
    if (carried.size() < 2) return result;
    for (qsizetype i = 1; i < carried.size(); ++i) {
        const CarriedLesson &lesson = carried.at(i);
        const QString question =
            messages::folderLessonQuestion(folder, carried.first().topic, lesson.topic);
        if (!ask(question, false)) continue;
        result.lesson = lesson.name;
        const QString change = messages::changeLessonQuestion(lesson.topic);
        if (ask(change, true)) {
            QString error;
            result.copied = exportLesson(lesson.name, folder, &error);
            // A failed copy still returns the chosen lesson, with the reason kept in copyError.
            if (!result.copied) result.copyError = error;
        }
        return result;
    }
    return result;
}

} // namespace zorvik::content
