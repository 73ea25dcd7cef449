// A lesson folder as a teacher might send it: the input is a bundle of files, each introduced
// by a line "=== PATH" (lesson.json, texts/…, pictures/…), written into a folder that already
// holds the default lesson's texts. The folder is then checked and loaded as the lesson loads
// it. Whatever the bytes, the loader keeps every store at its fixed size, every task's
// solution after its whole statement, and every problem the check tells names a file and says
// what is wrong; a folder the check passes loads with a valid lesson name and a topic.

#include "content/lessonfolder.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace zorvik;

namespace {

struct Folder
{
    QTemporaryDir dir;
    QHash<QString, QByteArray> base; // the default lesson's texts, restored after each input
};

Folder &folder()
{
    static Folder *f = [] {
        static int argc = 1;
        static char program[] = "fuzz_lessonfolder";
        static char *argv[] = {program, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        auto *made = new Folder;
        QString error;
        if (!content::exportLesson(QString(), made->dir.path(), &error)) std::abort();
        // Pictures are the input's to give: the base keeps none, so each check stays quick.
        QDir(made->dir.filePath(QStringLiteral("pictures"))).removeRecursively();
        QDir texts(made->dir.filePath(QStringLiteral("texts")));
        for (const QString &name : texts.entryList(QDir::Files)) {
            QFile file(texts.filePath(name));
            if (file.open(QIODevice::ReadOnly)) made->base.insert(name, file.readAll());
        }
        return made;
    }();
    return *f;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Folder &f = folder();
    const QDir dir(f.dir.path());
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // The bundle: "=== PATH\n" lines split it into files; bytes before the first are lesson.json.
    static const QRegularExpression kPath(
        QStringLiteral("^(lesson\\.json|(texts|pictures)/[A-Za-z0-9_.-]{1,40})$"));
    QStringList written;
    QString path = QStringLiteral("lesson.json");
    qsizetype at = 0;
    while (at <= input.size()) {
        qsizetype next = input.indexOf("\n=== ", at);
        const qsizetype end = next < 0 ? input.size() : next;
        const QByteArray bytes = input.mid(at, end - at);
        if (kPath.match(path).hasMatch() && !path.contains(QLatin1String(".."))) {
            QDir().mkpath(QFileInfo(dir.filePath(path)).path());
            write(dir.filePath(path), bytes);
            written << path;
        }
        if (next < 0) break;
        const qsizetype lineEnd = input.indexOf('\n', next + 5);
        path = QString::fromUtf8(
            input.mid(next + 5, (lineEnd < 0 ? input.size() : lineEnd) - next - 5));
        at = lineEnd < 0 ? input.size() + 1 : lineEnd + 1;
    }

    const QList<content::LessonProblem> problems = content::checkLesson(dir.path());
    for (const content::LessonProblem &p : problems)
        FUZZ_REQUIRE(!p.text.isEmpty() && !p.toString().isEmpty());
    const content::LessonState s = content::readLesson(dir.path());
    if (!s.planZorvik.isEmpty()) {
        for (const QStringList &list : s.spiGr)
            FUZZ_REQUIRE(list.size() == 36);
        // The catalogue: the offered count, then the lesson's own tasks' labels and no more.
        FUZZ_REQUIRE(s.uslowieL[0].size() >= 1 && s.uslowieL[0].size() <= 36);
        FUZZ_REQUIRE(s.wremena[2].size() == 24 && s.wremena[0].size() == 40);
        FUZZ_REQUIRE(s.podtochki.size() == 24 && s.glos.size() == 24);
        for (const QStringList &list : s.redoweL)
            FUZZ_REQUIRE(list.size() == 40);
        for (int k = 1; k <= 31; ++k) {
            FUZZ_REQUIRE(s.statementStart(k) == 2);
            FUZZ_REQUIRE(s.solutionStart(k) >= 11);
        }
    }
    if (problems.isEmpty()) {
        FUZZ_REQUIRE(content::isValidLessonName(s.lessonName()));
        FUZZ_REQUIRE(!s.topic().trimmed().isEmpty());
    }

    // Back to the base folder for the next input.
    for (const QString &p : written) {
        const QString name = QFileInfo(p).fileName();
        if (p.startsWith(QLatin1String("texts/")) && f.base.contains(name))
            write(dir.filePath(p), f.base.value(name));
        else
            QFile::remove(dir.filePath(p));
    }
    return 0;
}
