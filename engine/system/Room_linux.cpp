/*
 * Gives Linux room figures. statvfs yields free bytes as available fragments times fragment size.
 * statfs's magic number marks FAT for its file size limit, and Btrfs or XFS for block sharing. If
 * either call fails, that figure stays unknown or sharing is off.
 */
#include "engine/system/Room.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace mervaro {

namespace {

// 4 shifted by 30 is 4294967296, less one is 4294967295.
constexpr std::int64_t kFatLargestFile = (std::int64_t{4} << 30) - 1;

const char* named(const std::string& folder) { return folder.empty() ? "." : folder.c_str(); }

}  // namespace

Room roomAt(const std::string& folder) {
    Room room;
    struct statvfs space {};
    if (::statvfs(named(folder), &space) == 0)
        room.freeBytes = freeBytesOf(space.f_blocks, space.f_bavail, space.f_frsize);
    struct statfs kind {};
    if (::statfs(named(folder), &kind) == 0 && kind.f_type == MSDOS_SUPER_MAGIC)
        room.largestFile = kFatLargestFile;
    return room;
}

bool mayShareBlocks(const std::string& folder, const std::string& source) {
    struct statfs kind {};
    if (::statfs(named(folder), &kind) != 0 ||
        (kind.f_type != BTRFS_SUPER_MAGIC && kind.f_type != XFS_SUPER_MAGIC))
        return false;
    struct stat there {};
    struct stat from {};
    // Sharing needs folder and source on one file system, compared by st_dev.
    return ::stat(named(folder), &there) == 0 && ::stat(source.c_str(), &from) == 0 &&
           there.st_dev == from.st_dev;
}

}  // namespace mervaro
