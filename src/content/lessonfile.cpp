/*
 * Reads one file of a lesson relative to its root. The root is either compiled-in resources (a
 * root starting with ':') or a folder on disk. Anything missing, outside the root, not a regular
 * file or over the limit is refused with a FileFault. faultText turns such a fault into a
 * Bulgarian sentence, and claimedPictureSize asks Qt's image reader for the size in the header of
 * GIF, JPEG or PNG bytes.
 */
#include "lessonfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik::content {

FileRead readLessonFile(const QString &root, const QString &relative, qint64 limit)
{
    FileRead read;
    // An absolute path could name any file, so it counts as outside; an empty one names nothing
    // and counts as missing.
    if (relative.isEmpty() || QDir::isAbsolutePath(relative)) {
        read.fault = relative.isEmpty() ? FileFault::Missing : FileFault::Outside;
        return read;
    }
    // Resources are compiled in, so no link, type or size check applies: only a path that is not a
    // resource, or is a resource folder, is refused.
    if (root.startsWith(u':')) {
        const QString path = QDir::cleanPath(root + u'/' + relative);
        const QResource resource(path);
        if (!resource.isValid() || QFileInfo(path).isDir()) {
            read.fault = FileFault::Missing;
            return read;
        }
        read.bytes = resource.uncompressedData();
        return read;
    }

    const QString path = QDir(root).filePath(relative);
    const QFileInfo info(path);
    // A dangling link is not yet called missing here; canonicalFilePath below tells it apart.
    if (!info.exists() && !info.isSymLink()) {
        read.fault = FileFault::Missing;
        return read;
    }
    const QString home = QFileInfo(root).canonicalFilePath();
    const QString real = info.canonicalFilePath();
    if (real.isEmpty()) { // a link to nothing
        read.fault = FileFault::Missing;
        return read;
    }
    // Both paths are resolved through links, and the file must lie strictly below the root: for
    // root /a, /a/b passes, while /a itself and /ab/c do not.
    if (home.isEmpty() || !real.startsWith(home + u'/')) {
        read.fault = FileFault::Outside;
        return read;
    }
    // Opened without waiting (a FIFO would block a plain open), then looked at before reading.
    const int fd =
        ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.fault = FileFault::Unreadable;
        return read;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        read.fault = S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode) ? FileFault::NotRegular
                                                                 : FileFault::Unreadable;
        return read;
    }
    // The size told by fstat is checked before reading, so a file that is already too large is
    // never read.
    if (st.st_size > limit) {
        ::close(fd);
        read.fault = FileFault::TooLarge;
        return read;
    }
    // Read no more than the limit, whatever the file grows to meanwhile: room for the file's
    // size and a byte more (which tells that it grew), more room only while it keeps growing.
    const qsizetype most = qsizetype(limit) + 1;
    // Example: limit 1000 and a 10-byte file give an 11-byte buffer at first. If all 11 bytes
    // arrive, the buffer grows to min(1001, 11*2+4096) = 1001, so at most limit+1 bytes are ever
    // read.
    read.bytes.resize(std::min<qsizetype>(most, qsizetype(st.st_size) + 1));
    qsizetype got = 0;
    for (;;) {
        if (got == read.bytes.size()) {
            if (got >= most) break;
            read.bytes.resize(std::min<qsizetype>(most, got * 2 + 4096));
        }
        const ssize_t n = ::read(fd, read.bytes.data() + got, std::size_t(read.bytes.size() - got));
        // An interrupted read is retried instead of being taken as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            read.bytes.clear();
            read.fault = FileFault::Unreadable;
            return read;
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    read.bytes.truncate(got);
    // got can pass the limit only by the one extra byte, which shows that the file grew past the
    // limit after fstat.
    if (got > limit) {
        read.bytes.clear();
        read.fault = FileFault::TooLarge;
    }
    return read;
}

QString faultText(FileFault fault, qint64 limit)
{
    switch (fault) {
    case FileFault::None:
        return QString();
    case FileFault::Missing:
        return QStringLiteral("файлът липсва");
    case FileFault::Outside:
        return QStringLiteral("файлът е връзка, която води извън папката на урока: урокът чете "
                              "само файлове в своята папка");
    case FileFault::NotRegular:
        return QStringLiteral("това не е обикновен файл (а папка, канал или устройство): урокът "
                              "не го чете");
    case FileFault::TooLarge:
        return QStringLiteral("файлът е по-голям от %1 байта, колкото урокът може да покаже")
            .arg(limit);
    case FileFault::Unreadable:
        return QStringLiteral("файлът не може да бъде прочетен");
    }
    return QString();
}

QSize claimedPictureSize(const QByteArray &bytes)
{
    // QBuffer needs a non-const array to point at, hence the local copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // Only these three formats count; any other format the reader recognises gives an invalid
    // size.
    if (format != "gif" && format != "jpeg" && format != "png") return QSize();
    return reader.size();
}

} // namespace zorvik::content
