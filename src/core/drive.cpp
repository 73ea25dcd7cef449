/*
 * Tells what kind of drive holds a directory: fixed, removable, network, CD-ROM, RAM disk or
 * undetermined. driveTypeOf first asks a probe set through setDriveTypeProbe. Without one, on
 * Windows it asks the system for the drive type of the path's root; elsewhere it maps the file
 * system's statfs magic through driveTypeFromFileSystem. When the magic is unknown, the mount
 * holding the directory is looked up in /proc/self/mountinfo (parseMountInfo) and judged by
 * driveTypeOfMount, whose block-device and folder lookups come in as functions. A mount backed by
 * a folder is judged by that folder's own drive, at most four levels deep.
 */
#include "drive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#endif

namespace zorvik::ui {
namespace {

// The probe lives in a function-local static, so it exists on first use whichever file calls
// first; an empty function means no probe.
std::function<DriveType(const QString &)> &probeSlot()
{
    static std::function<DriveType(const QString &)> probe;
    return probe;
}

// Mount types that always reach over the network.
bool networkType(const QString &type)
{
    static const QStringList kinds = {
        QStringLiteral("nfs"),
        QStringLiteral("nfs4"),
        QStringLiteral("cifs"),
        QStringLiteral("smb3"),
        QStringLiteral("smbfs"),
        QStringLiteral("ncpfs"),
        QStringLiteral("9p"),
        QStringLiteral("afs"),
        QStringLiteral("ceph"),
        QStringLiteral("glusterfs"),
        QStringLiteral("lustre"),
        QStringLiteral("davfs"),
        QStringLiteral("fuse.sshfs"),
        QStringLiteral("fuse.davfs2"),
        QStringLiteral("fuse.curlftpfs"),
        QStringLiteral("fuse.s3fs"),
        QStringLiteral("fuse.rclone"),
        QStringLiteral("fuse.gcsfuse"),
        QStringLiteral("fuse.smbnetfs"),
        QStringLiteral("fuse.glusterfs"),
        QStringLiteral("fuse.ceph-fuse"),
    };
    // An exact, case-sensitive match on the mount type, so "fuse.sshfs" counts but a plain "fuse"
    // does not.
    return kinds.contains(type);
}

// A source naming another computer: "host:/path", "user@host:", "//server/share", "scheme://".
bool remoteSource(const QString &source)
{
    // A scheme or a leading "//" names a remote place outright, checked before the leading-slash
    // test that would otherwise call "//server/share" local.
    if (source.contains(QLatin1String("://")) || source.startsWith(QLatin1String("//")))
        return true;
    if (source.startsWith(QLatin1Char('/'))) return false;
    const qsizetype colon = source.indexOf(QLatin1Char(':'));
    // A colon past the first character marks "host:path" ("server:/export" has its colon at 6); a
    // colon at position 0 or none at all is local.
    return colon > 0;
}

// Undoes the octal escapes of mountinfo (\040 blank, \011 tab, \012 line feed, \134 \).
QString unescapeMount(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape is decoded only when three octal digits follow the backslash; any other
        // backslash is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = digits.size() == 3;
            for (char d : digits)
                ok = ok && d >= '0' && d <= '7';
            if (ok) {
                // The three digits are read in base 8, so "\040" gives byte 32, a blank.
                out.append(char(digits.toInt(nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    // The bytes are collected first and decoded as UTF-8 only at the end, so a name whose
    // characters take several bytes comes out whole.
    return QString::fromUtf8(out);
}

#ifndef Q_OS_WIN
// What /sys tells of the block device with these numbers; a partition's "removable" is its
// disk's.
BlockDevice sysBlockDevice(unsigned major, unsigned minor)
{
    // The numbered entry under /sys/dev/block links to the device's real folder; without it the
    // numbers belong to no block device (a virtual or network mount).
    const QFileInfo device(QStringLiteral("/sys/dev/block/%1:%2").arg(major).arg(minor));
    if (!device.exists()) return BlockDevice::None;
    const QString real = device.canonicalFilePath();
    // The device's own "removable" flag is tried first, then its parent's, because a partition's
    // folder sits inside its disk's; the first flag that can be read decides.
    for (const QString &name : {real + QStringLiteral("/removable"),
                                QFileInfo(real).path() + QStringLiteral("/removable")}) {
        QFile flag(name);
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1" ? BlockDevice::Removable : BlockDevice::Fixed;
    }
    // A block device without a readable flag is counted as fixed.
    return BlockDevice::Fixed;
}

DriveType localDriveType(const QString &directory, int depth)
{
    const QString absolute = QDir(directory).absolutePath();
    const QByteArray path = QFile::encodeName(absolute);
    struct statfs info
    {
    };
    // A statfs failure (a missing directory, say) gives undetermined rather than a guess.
    if (statfs(path.constData(), &info) != 0) return DriveUndetermined;
    const DriveType known = driveTypeFromFileSystem(static_cast<unsigned long>(info.f_type));
    // Only a magic the table does not know goes on to the slower mountinfo search.
    if (known != DriveUndetermined) return known;

    // A type the table does not know: the mount holding the directory (same device numbers,
    // the deepest mount point above it) tells by what backs it.
    struct stat status
    {
    };
    if (stat(path.constData(), &status) != 0) return DriveUndetermined;
    QFile mountInfo(QStringLiteral("/proc/self/mountinfo"));
    if (!mountInfo.open(QIODevice::ReadOnly)) return DriveUndetermined;
    const QList<MountEntry> mounts = parseMountInfo(mountInfo.readAll());
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    const MountEntry *best = nullptr;  // the deepest mount point above the directory
    const MountEntry *other = nullptr; // any mount of the device (the directory moved away)
    for (const MountEntry &m : mounts) {
        // Only mounts of the directory's own device can hold it.
        if (m.major != major(status.st_dev) || m.minor != minor(status.st_dev)) continue;
        other = &m;
        const bool above = canonical == m.mountPoint || m.mountPoint == QLatin1String("/") ||
                           canonical.startsWith(m.mountPoint + QLatin1Char('/'));
        // With ">=", a later entry of the same mount point replaces an earlier one, so the mount
        // listed last over a point is the one taken.
        if (above && (!best || m.mountPoint.size() >= best->mountPoint.size())) best = &m;
    }
    // When no mount point of the device lies above the canonical path, any mount of that device is
    // used instead.
    if (!best) best = other;
    if (!best) return DriveUndetermined;
    // A mount backed by a folder recurses into that folder's drive; calls go down to depth 4, and
    // past that undetermined stops a chain of folder mounts.
    return driveTypeOfMount(*best, sysBlockDevice, [depth](const QString &folder) {
        return depth < 4 ? localDriveType(folder, depth + 1) : DriveUndetermined;
    });
}
#endif

} // namespace

QList<MountEntry> parseMountInfo(const QByteArray &text)
{
    QList<MountEntry> mounts;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // id, parent, major:minor, root, mount point, options, optional fields..., "-", type,
        // source, super options
        const qsizetype dash = fields.indexOf("-", 6);
        // Skips lines too short to hold a mount, such as the empty one after the last line break;
        // the "-" separator is sought from field 6 because optional fields begin there.
        if (fields.size() < 6 || dash < 0 || dash + 2 >= fields.size()) continue;
        const QList<QByteArray> numbers = fields[2].split(':');
        if (numbers.size() != 2) continue;
        bool majorOk = false, minorOk = false;
        MountEntry m;
        // "8:1" gives major 8 and minor 1; a field that is not two numbers drops the line.
        m.major = numbers[0].toUInt(&majorOk);
        m.minor = numbers[1].toUInt(&minorOk);
        if (!majorOk || !minorOk) continue;
        m.mountPoint = unescapeMount(fields[4]);
        m.type = unescapeMount(fields[dash + 1]);
        m.source = unescapeMount(fields[dash + 2]);
        mounts.append(m);
    }
    return mounts;
}

DriveType driveTypeOfMount(const MountEntry &mount,
                           const std::function<BlockDevice(unsigned, unsigned)> &blockDevice,
                           const std::function<DriveType(const QString &)> &folderType)
{
    // Network is decided first, by type or by source, before any block-device lookup.
    if (networkType(mount.type) || remoteSource(mount.source)) return DriveNetwork;
    switch (blockDevice(mount.major, mount.minor)) {
    case BlockDevice::Removable:
        return DriveRemovable;
    case BlockDevice::Fixed:
        return DriveFixed;
    case BlockDevice::None:
        break;
    }
    // A source that is a path outside /dev names a folder (a bind or FUSE mount), so that folder's
    // own drive decides.
    if (mount.source.startsWith(QLatin1Char('/')) &&
        !mount.source.startsWith(QLatin1String("/dev/")))
        return folderType(mount.source);
    return DriveUndetermined;
}

DriveType driveTypeFromFileSystem(unsigned long magic)
{
    switch (magic) {
    case 0xEF53:     // ext2/3/4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x794C7630: // overlayfs (containers)
    case 0x5346544E: // ntfs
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
    // An unknown magic stays undetermined so that the caller can fall back to the mount table.
    default:
        return DriveUndetermined;
    }
}

DriveType driveTypeOf(const QString &directory)
{
    // A probe that has been set answers every call and replaces the real lookup on every platform.
    if (probeSlot()) return probeSlot()(directory);
#ifdef Q_OS_WIN
    // The first three characters give the drive root, "C:/" for "C:/Lessons/math".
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
    return localDriveType(directory, 0);
#endif
}

void setDriveTypeProbe(std::function<DriveType(const QString &)> probe)
{
    // Passing an empty function brings back the real lookup.
    probeSlot() = std::move(probe);
}

} // namespace zorvik::ui
