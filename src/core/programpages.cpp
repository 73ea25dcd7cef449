#include "programpages.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>

#include <algorithm>
#include <cstdint>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif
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

// Whether [data, data + size) lies within the program's own read-only pages that the file backs.
bool inProgram(const void *data, qsizetype size)
{
#ifdef Q_OS_LINUX
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    Range range{at, at + std::uintptr_t(size)};
    dl_iterate_phdr(findInProgram, &range);
    return range.inside;
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
    return false;
#endif
}

} // namespace

bool giveBackProgramPages(const void *data, qsizetype size)
{
#ifdef Q_OS_LINUX
    if (!data || size <= 0) return false;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + page - 1) & ~(page - 1);
    const std::uintptr_t end = (at + std::uintptr_t(size)) & ~(page - 1);
    if (end <= begin || !inProgram(data, size)) return false;
    return madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED) == 0;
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
    if (m_inProgram) giveBackCompiledFiles();
}

void giveBackCompiledFiles()
{
    // Found once: one range from the first compiled-in file's bytes to the last one's, of the
    // files that lie in the program itself (Qt's own lie in its libraries). Reading a page brings
    // in its neighbours too, so every file's pages go back, not only the one read.
    static const std::pair<const uchar *, const uchar *> span = [] {
        const uchar *first = nullptr, *last = nullptr;
        for (QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QResource resource(it.next());
            if (!resource.isValid() || !resource.data() || resource.size() <= 0 ||
                !inProgram(resource.data(), resource.size()))
                continue;
            const uchar *begin = resource.data(), *end = begin + resource.size();
            first = first ? std::min(first, begin) : begin;
            last = last ? std::max(last, end) : end;
        }
        return std::make_pair(first, last);
    }();
    if (span.first) giveBackProgramPages(span.first, span.second - span.first);
}

void giveBackFreeHeap()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace zorvik::ui
