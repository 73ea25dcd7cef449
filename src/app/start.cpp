#include "start.h"

#include "config/messages.h"
#include "config/reader.h"
#include "content/folderlesson.h"
#include "content/lessonfolder.h"
#include "content/messages.h"
#include "core/files.h"
#include "ui/prompt.h"
#include "ui/style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace zorvik::app {
namespace {

ui::Answer ask(const ui::Message &message)
{
    return ui::prompt().ask(nullptr, message);
}

bool startSetup(const QString &folder)
{
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zorvik-setup"));
    const QString program =
        QFileInfo(beside).isExecutable() ? beside : QStringLiteral("zorvik-setup");
    return QProcess::startDetached(program, {QStringLiteral("--window"), folder});
}

// One lesson folder is played by one copy of the program at a time: the folder itself is
// opened and locked (flock), which makes no file in it, and the lock goes with the last
// descriptor, so a copy that died leaves nothing behind to block the next start. -1 when
// another copy holds it; -2 when the folder cannot be locked at all (a file system without
// locks), and the lesson goes on without.
int lockFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -2;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? -1 : -2;
#else
    (void)path;
    return -2;
#endif
}

} // namespace

Lesson::~Lesson()
{
#ifdef Q_OS_UNIX
    window.reset();
    session.reset();
    folderLock.reset();
#endif
}

std::unique_ptr<Lesson> startLesson(const QString &folder, const StartOptions &options)
{
    ui::installStyle();
    const QString path = QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath();
    if (!QFileInfo(path).isDir() || !QDir::setCurrent(path)) {
        ask(messages::folderMissing(path));
        return nullptr;
    }

    const int lock = lockFolder(path);
    if (lock == -1) {
        ask(messages::folderInUse(path));
        return nullptr;
    }
    auto lesson = std::make_unique<Lesson>();
    lesson->folderLock = std::shared_ptr<int>(new int(lock), [](int *fd) {
#ifdef Q_OS_UNIX
        if (*fd >= 0) ::close(*fd);
#endif
        delete fd;
    });
    lesson->folder = QDir::currentPath();
    if (!content::holdsLesson(path) &&
        QFileInfo::exists(QDir(path).filePath(content::kStoresFile))) {
        // A lesson folder of the earlier form: told, with the command that converts it.
        if (ask(messages::earlierFormFolder(path, content::kStoresFile)) != ui::Answer::Yes)
            return nullptr;
    }
    QString carried = options.lesson;
    if (options.askLesson && carried.isEmpty()) {
        const content::FolderLesson chosen =
            content::chooseFolderLesson(path, [](const QString &text, bool yesIsDefault) {
                return ask(messages::startQuestion(text, yesIsDefault)) == ui::Answer::Yes;
            });
        carried = chosen.lesson;
        if (!chosen.copyError.isEmpty()) ask(messages::copyFailed(path, chosen.copyError));
    }
    // A folder deleted and made again at the lesson's path is followed only with its lock: when
    // a copy started in the new folder holds it meanwhile, this one stays out.
    ui::setLessonFolder(lesson->folder,
                        [held = std::weak_ptr<int>(lesson->folderLock), path = lesson->folder] {
                            const std::shared_ptr<int> fd = held.lock();
                            if (!fd) return true;
                            const int fresh = lockFolder(path);
                            if (fresh == -1) return false;
#ifdef Q_OS_UNIX
                            if (*fd >= 0) ::close(*fd);
#endif
                            *fd = fresh;
                            return true;
                        });
    if (content::holdsLesson(path)) {
        content::LessonState read;
        const QList<content::LessonProblem> problems =
            content::checkLesson(path, content::PictureCheck::Header, &read);
        if (problems.isEmpty()) {
            lesson->builtIn = false;
            lesson->state = std::move(read);
        } else {
            if (ask(messages::brokenFolderLesson(path, problems.first().toString())) !=
                ui::Answer::Yes)
                return nullptr;
        }
    }
    if (lesson->builtIn) {
        lesson->state = content::builtInLesson(carried);
        if (lesson->state.lessonName().isEmpty()) {
            QStringList names;
            for (const content::CarriedLesson &other : content::carriedLessons())
                names << other.name;
            ask(messages::noSuchLesson(carried, names));
            return nullptr;
        }
    }
    if (options.prepare) options.prepare(lesson->state);

    lesson->session = std::make_unique<lesson::LessonSession>(lesson->state);
    lesson->session->start();
    lesson->window = std::make_unique<lesson::LessonWindow>(*lesson->session);
    if (options.show) lesson->window->show();

    // The setup window sets up the lesson a folder holds, the default one for a folder without
    // its own: not offered for another carried lesson played without a copy.
    const bool setsUpThisLesson =
        !lesson->builtIn ||
        lesson->state.lessonName().compare(content::kDefaultLesson, Qt::CaseInsensitive) == 0;
    if (options.offerSetup && setsUpThisLesson &&
        config::messageCode(lesson->session->configOutcome().status) == config::NoConfiguration) {
        if (ask(messages::offerSetup(path)) == ui::Answer::Yes &&
            !(options.openSetup ? options.openSetup : startSetup)(path))
            ask(messages::setupNotFound());
    }
    return lesson;
}

} // namespace zorvik::app
