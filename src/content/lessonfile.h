#pragma once
// Reading a lesson's files safely: only regular files reached through the lesson's folder
// itself, and only up to a size the lesson can hold. A FIFO, a device, a link leading out of
// the folder or a file too large is refused without being read (a FIFO is never waited on).

#include <QByteArray>
#include <QSize>
#include <QString>

namespace zorvik::content {

enum class FileFault {
    None,
    Missing,
    Outside,    // a link (or "..") leading out of the lesson's folder
    NotRegular, // a folder, FIFO, device or socket
    TooLarge,
    Unreadable,
};

struct FileRead
{
    QByteArray bytes;
    FileFault fault = FileFault::None;
};

// The file relative to root (a folder, or a root among the program's own data, ":/…"), read
// whole when it is a regular file inside root of at most limit bytes.
FileRead readLessonFile(const QString &root, const QString &relative, qint64 limit);

// What is wrong with such a file, in Bulgarian ("файлът липсва").
QString faultText(FileFault fault, qint64 limit);

// The size a picture's bytes claim (from their header, nothing decoded), invalid when they are
// not a picture GIF, JPEG or PNG.
QSize claimedPictureSize(const QByteArray &bytes);

} // namespace zorvik::content
