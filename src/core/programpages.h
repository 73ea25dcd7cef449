#pragma once
// The compiled-in lessons lie in the program file's read-only pages. A page once read stays
// resident for the rest of the lesson unless it is given back; given back, it is still in the
// program file, and a later read brings it in again from there (the system's file cache).

#include <QByteArray>
#include <QString>

namespace zorvik::ui {

// Gives back to the system the whole pages within [data, data + size) when every one of them
// belongs to a read-only part of the program file itself; otherwise touches nothing. Whether
// they were given back (never on systems other than Linux).
bool giveBackProgramPages(const void *data, qsizetype size);

// A file's bytes: a compiled-in file's (":/…") where they lie in the program, without a copy, any
// other read whole. The compiled-in files' pages are given back when it goes out of scope.
class FileBytes
{
  public:
    explicit FileBytes(const QString &path);
    ~FileBytes();
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    // Empty when the file could not be read.
    const QByteArray &bytes() const { return m_bytes; }

  private:
    QByteArray m_bytes;
    bool m_inProgram = false;
};

// Gives back the pages of every compiled-in file that lies in the program, once what was needed
// of them has been read.
void giveBackCompiledFiles();

// Gives back to the system the free pages of the C library's heap (of every thread's): after a
// window lets go of its native window, after a picture is decoded. Left to itself the library
// gives back only what lies at the top of its heap, and a lesson's heap ends up with
// hundreds of kB free but resident between blocks in use.
void giveBackFreeHeap();

} // namespace zorvik::ui
