/*
 * Finds the kind of drive that holds a directory. On Windows it asks the system for the drive type
 * of the path's root; elsewhere it maps the file-system number that statfs reports to fixed,
 * removable, network, CD-ROM or RAM disk. A probe set through setDriveTypeProbe answers in place
 * of both while it is set.
 */
#include "drive.h"

#include <QDir>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/vfs.h>
#endif

namespace zorvik::ui {
namespace {

// Empty until a probe is set; setting an empty function brings back the system query.
std::function<DriveType(const QString &)> &probeSlot()
{
    static std::function<DriveType(const QString &)> probe;
    return probe;
}

} // namespace

DriveType driveTypeFromFileSystem(unsigned long magic)
{
    switch (magic) {
    case 0xEF53:     // ext2/3/4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x794C7630: // overlayfs (containers)
    case 0x5346544E: // ntfs
    case 0x65735546: // fuse-based local disks
    case 0x2FC12FC1: // zfs
    case 0xF2F52010: // f2fs
    case 0x3153464A: // jfs
    case 0x52654973: // reiserfs
        return DriveFixed;
    case 0x4D44:     // FAT (vfat, msdos)
    case 0x2011BAB0: // exFAT
        return DriveRemovable;
    case 0x6969:     // nfs
    case 0xFF534D42: // cifs
    case 0xFE534D42: // smb2
    case 0x517B:     // smb
    case 0x564C:     // ncp
    case 0x01021997: // v9fs (shared folders of virtual machines)
        return DriveNetwork;
    case 0x9660:     // iso9660
    case 0x15013346: // udf
        return DriveCdRom;
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
        return DriveRamDisk;
    default:
        // Any file system not listed above counts as undetermined.
        return DriveUndetermined;
    }
}

DriveType driveTypeOf(const QString &directory)
{
    if (probeSlot()) return probeSlot()(directory);
#ifdef Q_OS_WIN
    // The first three characters of the absolute path, a root such as "C:/", are what the drive
    // type is asked for.
    const QString root = QDir(directory).absolutePath().left(3);
    switch (GetDriveTypeW(reinterpret_cast<LPCWSTR>(root.utf16()))) {
    case DRIVE_REMOVABLE:
        return DriveRemovable;
    case DRIVE_FIXED:
        return DriveFixed;
    case DRIVE_REMOTE:
        return DriveNetwork;
    case DRIVE_CDROM:
        return DriveCdRom;
    case DRIVE_RAMDISK:
        return DriveRamDisk;
    default:
        return DriveUndetermined;
    }
#else
    struct statfs info
    {
    };
    const QByteArray path = QFile::encodeName(QDir(directory).absolutePath());
    // A path statfs cannot read, such as one that does not exist, gives DriveUndetermined.
    if (statfs(path.constData(), &info) != 0) return DriveUndetermined;
    return driveTypeFromFileSystem(static_cast<unsigned long>(info.f_type));
#endif
}

void setDriveTypeProbe(std::function<DriveType(const QString &)> probe)
{
    probeSlot() = std::move(probe);
}

} // namespace zorvik::ui
