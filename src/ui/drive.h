#pragma once
// The kind of storage a directory lies on. Saving and the exit report are allowed only on
// local fixed or removable storage.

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

// The drive type of the file system with the given statfs() magic number.
DriveType driveTypeFromFileSystem(unsigned long magic);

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
