#include "files.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#include <QSaveFile>
#endif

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
    case EFBIG:
        return QStringLiteral("файлът е по-голям, отколкото е позволено");
    case ENOENT:
        return QStringLiteral("папката, в която се записва, вече не съществува");
    case ENXIO:
        // Set by writeWholeFile for a pipe, a device or a socket in the file's place.
        return QStringLiteral("на мястото на файла има специален файл (канал или устройство), "
                              "а не обикновен файл");
    default:
        return systemText;
    }
}

#ifdef Q_OS_UNIX

namespace {

// A write past the file-size limit (ulimit -f) must fail as a write, with EFBIG, instead of
// ending the program with SIGXFSZ before anything could be checked.
void ignoreFileSizeSignal()
{
    static const bool done = [] {
        struct sigaction ignore
        {
        };
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, nullptr);
        return true;
    }();
    (void)done;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

QString &lessonFolder()
{
    static QString folder;
    return folder;
}

std::function<bool()> &mayFollowFolder()
{
    static std::function<bool()> mayFollow;
    return mayFollow;
}

// The current directory was removed and a folder of the same name made again at the lesson
// folder's path: relative names are written there again, in the new folder.
void followRemadeFolder()
{
    const QString &folder = lessonFolder();
    if (folder.isEmpty()) return;
    struct stat here
    {
    };
    struct stat there
    {
    };
    const QByteArray path = QFile::encodeName(folder);
    if (::stat(".", &here) != 0 || here.st_nlink > 0) return;                     // still in place
    if (::stat(path.constData(), &there) != 0 || !S_ISDIR(there.st_mode)) return; // not back
    if (mayFollowFolder() && !mayFollowFolder()()) return;
    [[maybe_unused]] const int changed = ::chdir(path.constData());
}

// A name that is not a regular file, a link or a folder (a pipe, a device, a socket): never
// replaced, and never opened, which for a pipe would wait for a writer without end.
bool isSpecialFile(const QByteArray &name)
{
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) != 0) return false;
    return !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode) && !S_ISDIR(info.st_mode);
}

// After a rename the new directory entry is only as durable as the folder that holds it: the
// folder is flushed too, so that a power cut right after the save keeps it. A file system that
// cannot flush a folder (EINVAL) has nothing more to do.
int flushFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int result = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) result = errno;
    ::close(fd);
    return result;
}

} // namespace

void setLessonFolder(const QString &absolutePath, std::function<bool()> mayFollow)
{
    lessonFolder() = absolutePath;
    mayFollowFolder() = std::move(mayFollow);
}

bool writeWholeFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    ignoreFileSizeSignal();
    auto fail = [&](int number) {
        if (error) *error = failureReason(number, QString::fromLocal8Bit(std::strerror(number)));
        return false;
    };

    // The new file is made beside the target under a name of its own, never through a link
    // (O_NOFOLLOW, O_EXCL), and then renamed onto the target's name. The rename replaces the
    // directory entry itself: a symbolic link of that name becomes a regular file in this
    // folder, and whatever the link pointed to is not touched. The folder part is kept as
    // given, so a relative name stays relative to the current directory even when that
    // directory has been deleted (then the write fails and says so).
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const QString folder = fileName.left(slash + 1);
    const QString base = fileName.mid(slash + 1);
    const QByteArray target = QFile::encodeName(fileName);
    if (!fileName.startsWith(QLatin1Char('/'))) followRemadeFolder();
    if (isSpecialFile(target)) return fail(ENXIO);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const QString suffix =
            QString::number(QRandomGenerator::global()->generate() % 0x1000000, 36);
        temporary = QFile::encodeName(folder + QLatin1Char('.') + base + QLatin1Char('.') + suffix);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    if (fd < 0) return fail(EEXIST);

    // Every byte must reach the disk before the new file takes the old one's place.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int number = errno;
        ::close(fd);
        ::unlink(temporary.constData());
        return fail(number);
    }
    if (::close(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0) {
        const int number = errno;
        ::unlink(temporary.constData());
        return fail(number);
    }
    if (const int number = flushFolder(folder)) return fail(number);
    return true;
}

#else

void setLessonFolder(const QString &, std::function<bool()>) {}

bool writeWholeFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    // Elsewhere the platform's own safe save: written beside the target, then put in its place.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(false);
    auto fail = [&] {
        const int number = errno;
        if (error) {
            const int cause = QFileInfo(fileName).isDir() ? EISDIR : number;
            *error =
                failureReason(cause, number != 0 ? QString::fromLocal8Bit(std::strerror(number))
                                                 : file.errorString());
        }
        return false;
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return fail();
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

#endif

} // namespace zorvik::ui
