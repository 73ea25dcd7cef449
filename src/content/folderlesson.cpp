#include "folderlesson.h"

#include "lessonfolder.h"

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
    if (carried.size() < 2) return result;
    const QString crLf = QStringLiteral("\r\n");
    const QString shown =
        QStringLiteral("„") + QDir::toNativeSeparators(folder) + QStringLiteral("“");
    for (qsizetype i = 1; i < carried.size(); ++i) {
        const CarriedLesson &lesson = carried.at(i);
        const QString question =
            QStringLiteral("В папката %1 още няма урок и настройка. Ако не изберете друг урок, "
                           "в нея се показва урокът „%2“.")
                .arg(shown, carried.first().topic) +
            crLf + QStringLiteral("Папката за урока „%1“ ли е?").arg(lesson.topic);
        if (!ask(question, false)) continue;
        result.lesson = lesson.name;
        const QString change =
            QStringLiteral("Ще променяте ли урока „%1“ (текстовете, задачите, картините)?")
                .arg(lesson.topic) +
            crLf +
            QStringLiteral("Да: в папката се записва копие на урока, което можете да "
                           "променяте, и програмата показва урока от папката и занапред.") +
            crLf +
            QStringLiteral("Не: урокът се показва, без нищо да се записва в папката; следващия "
                           "път програмата пита отново.");
        if (ask(change, true)) {
            QString error;
            result.copied = exportLesson(lesson.name, folder, &error);
            if (!result.copied) result.copyError = error;
        }
        return result;
    }
    return result;
}

} // namespace zorvik::content
