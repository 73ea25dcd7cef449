#pragma once
// The kind of storage a directory lies on. Saving and the exit report are allowed only on
// local fixed or removable storage.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace zorvik::ui {

enum DriveType : int {
    DriveUndetermined = 0,
    DriveRemovable = 1,
    DriveFixed = 2,
    DriveNetwork = 3,
    DriveCdRom = 4,
    DriveRamDisk = 5,
};

// The drive type of the file system with the given statfs() magic number; undetermined for a
// type the table does not know and for FUSE, whose mounts are told apart by what backs them.
DriveType driveTypeFromFileSystem(unsigned long magic);

// One mount as /proc/self/mountinfo lists it.
struct MountEntry
{
    unsigned major = 0; // device numbers of the mounted file system
    unsigned minor = 0;
    QString mountPoint; // escapes (\040 for a blank ...) undone
    QString type;       // "ext4", "fuse.sshfs", ...
    QString source;     // "/dev/sdb1", "host:/export", "//server/share", ...
    friend bool operator==(const MountEntry &, const MountEntry &) = default;
};

// The mounts of a mountinfo text, in its order; a line that does not parse is skipped.
QList<MountEntry> parseMountInfo(const QByteArray &text);

// What the kernel tells of a block device: whether it exists as one and is removable.
enum class BlockDevice { None, Fixed, Removable };

// The drive type of a mount the file-system table does not decide, by what backs it: a network
// file system by its type (nfs, cifs, sshfs, davfs ...) or a remote source ("host:/path",
// "//server/share", "https://...") -> network; a block device -> fixed, or removable when the
// kernel says so; a folder elsewhere (a stacked file system such as an encrypted home) -> the
// type of that folder, from folderType; nothing behind it -> undetermined.
DriveType driveTypeOfMount(const MountEntry &mount,
                           const std::function<BlockDevice(unsigned, unsigned)> &blockDevice,
                           const std::function<DriveType(const QString &)> &folderType);

// The drive type of the storage holding a directory; the test seam is consulted first.
DriveType driveTypeOf(const QString &directory);

// True when files may be written there: fixed or removable storage.
inline bool writableDrive(DriveType type)
{
    return type >= DriveRemovable && type <= DriveFixed;
}

// Test seam: when set, answers every driveTypeOf() call. Pass nullptr to restore the real one.
void setDriveTypeProbe(std::function<DriveType(const QString &)> probe);

} // namespace zorvik::ui
