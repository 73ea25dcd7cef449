// The cost of one save of a task's answer on the disk the lesson folder is on: the whole-file
// write as the program does it (the bytes flushed, the file put in its place, the folder
// flushed), and the folder's flush alone. The folder is a fresh one inside the current
// directory (or ZORVIK_BENCH_FOLDER), so that the figure is the disk's, not a RAM disk's.

#include "core/files.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString benchFolder()
{
    const QByteArray given = qgetenv("ZORVIK_BENCH_FOLDER");
    return given.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(given);
}

// A typical answer: a few lines of text, 2 kB.
const QByteArray kAnswer = QByteArray("if a > b then max := a else max := b\r\n").repeated(55);

void BM_SaveAnswer(benchmark::State &state)
{
    QTemporaryDir folder(benchFolder() + QStringLiteral("/zorvik-save-XXXXXX"));
    const QString name = folder.filePath(QStringLiteral("KAVRI4_01.TXT"));
    for (auto _ : state) {
        if (!zorvik::ui::writeWholeFile(name, kAnswer)) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveAnswer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the folder's flush adds to each save.
void BM_FlushFolder(benchmark::State &state)
{
    QTemporaryDir folder(benchFolder() + QStringLiteral("/zorvik-save-XXXXXX"));
    const QByteArray path = QFile::encodeName(folder.path());
    const QString name = folder.filePath(QStringLiteral("KAVRI4_01.TXT"));
    int round = 0;
    for (auto _ : state) {
        // A changed entry to flush each time, as after a save.
        state.PauseTiming();
        QFile::remove(name);
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("no file");
        file.write(QByteArray::number(++round));
        file.close();
        state.ResumeTiming();
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(fd);
        ::close(fd);
    }
}
BENCHMARK(BM_FlushFolder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
