#include "files.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace zorvik::ui {

QString failureReason(int error, const QString &systemText)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("дискът е пълен");
    case EACCES:
    case EPERM:
        return QStringLiteral("няма право на запис в тази папка или в този файл");
    case EROFS:
        return QStringLiteral("дискът е само за четене");
    case EISDIR:
        return QStringLiteral("на мястото на файла има папка със същото име");
    default:
        return systemText;
    }
}

bool writeWholeFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    // The error number of the step that failed. Qt reports some causes without one (a folder
    // in the file's place) and some numbers without its own text (a failed flush), so the
    // number starts cleared before each step, the folder is looked for, and a number's text
    // comes from the system.
    auto fail = [&] {
        const int number = errno;
        if (error) {
            const int cause = QFileInfo(fileName).isDir() ? EISDIR : number;
            const QString systemText =
                number != 0 ? QString::fromLocal8Bit(std::strerror(number)) : file.errorString();
            *error = failureReason(cause, systemText);
        }
        return false;
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return fail();
    // commit() alone can accept a short write (a full disk, a size limit): check that every
    // byte reached the temporary file before it takes the target's place.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        const bool failed = fail();
        file.cancelWriting();
        return failed;
    }
    errno = 0;
    if (!file.commit()) return fail();
    return true;
}

} // namespace zorvik::ui
