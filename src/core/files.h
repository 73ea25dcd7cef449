#pragma once
// Writing a whole file so that a failure never destroys the file it was to replace.

#include <QByteArray>
#include <QString>

#include <functional>

namespace zorvik::ui {

// Writes the bytes beside the target first and puts them in its place only once complete, so
// a failed write leaves any earlier file as it was. An earlier file of that name is replaced,
// never written through: a symbolic link of that name becomes a regular file in its folder and
// its target stays as it was. A pipe, a device or a socket of that name is refused (ENXIO)
// without being opened. Once in place, the folder is flushed as well. A write beyond the file-size
// limit fails like any other. False (with a reason when asked, see failureReason()) when the file
// could not be written.
bool writeWholeFile(const QString &fileName, const QByteArray &bytes, QString *error = nullptr);

// The folder that relative names are written in (the lesson folder, the current directory).
// When that folder is deleted and a folder is made again at the same path, the next write of a
// relative name goes to the new folder (and it becomes the current directory). Before that,
// mayFollow (when given) is asked: it takes what the old folder held (its lock) on the new one,
// and false keeps the program out of the new folder (its writes fail as in a folder that is gone).
void setLessonFolder(const QString &absolutePath, std::function<bool()> mayFollow = {});

// Why a file could not be written, for a message: in Bulgarian for the usual causes (a full
// disk, no right to write, a read-only disk, a folder in the file's place, a file larger than
// allowed, a folder that no longer exists), the system's own text for any other error number.
QString failureReason(int error, const QString &systemText);

} // namespace zorvik::ui
