#include "programpages.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>

#include <algorithm>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zorvik::ui {

namespace {

#ifdef Q_OS_LINUX
struct Range
{
    std::uintptr_t begin, end;
    bool inside = false;
};

// Whether the range lies within one loaded segment of the program itself that is neither
// writable nor anonymous: pages there are the file's, and giving them back loses nothing.
int findInProgram(dl_phdr_info *info, size_t, void *data)
{
    auto *range = static_cast<Range *>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W)) continue;
        // Only the part backed by the file: memory beyond p_filesz is zero-filled.
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        const std::uintptr_t end = begin + segment.p_filesz;
        if (range->begin >= begin && range->end <= end) {
            range->inside = true;
            return 1;
        }
    }
    return 1; // the first object is the program; the libraries are not looked at
}
#endif

} // namespace

bool giveBackProgramPages(const void *data, qsizetype size)
{
#ifdef Q_OS_LINUX
    if (!data || size <= 0) return false;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    Range whole{(at + page - 1) & ~(page - 1), (at + std::uintptr_t(size)) & ~(page - 1)};
    if (whole.end <= whole.begin) return false;
    dl_iterate_phdr(findInProgram, &whole);
    if (!whole.inside) return false;
    return madvise(reinterpret_cast<void *>(whole.begin), whole.end - whole.begin,
                   MADV_DONTNEED) == 0;
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
    return false;
#endif
}

FileBytes::FileBytes(const QString &path)
{
    if (path.startsWith(QLatin1String(":/"))) {
        const QResource resource(path);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
            resource.data()) {
            m_bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                              qsizetype(resource.size()));
            m_inProgram = true;
            return;
        }
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) m_bytes = file.readAll();
}

FileBytes::~FileBytes()
{
    if (m_inProgram) giveBackProgramPages(m_bytes.constData(), m_bytes.size());
}

void giveBackCompiledIn(const QString &path)
{
    if (!path.startsWith(QLatin1String(":/"))) return;
    // One range from the first file's bytes to the last one's: the files lie one after another,
    // and the pages they share are given back too.
    const uchar *first = nullptr, *last = nullptr;
    const auto take = [&](const QString &file) {
        const QResource resource(file);
        if (!resource.isValid() || !resource.data() ||
            resource.compressionAlgorithm() != QResource::NoCompression)
            return;
        const uchar *begin = resource.data(), *end = begin + resource.size();
        first = first ? std::min(first, begin) : begin;
        last = last ? std::max(last, end) : end;
    };
    take(path);
    for (QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        take(it.next());
    if (first) giveBackProgramPages(first, last - first);
}

} // namespace zorvik::ui
