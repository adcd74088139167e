#pragma once

#include <cstdint>
#include <memory>

#include "engine/Progress.h"
#include "engine/copy/FileStatus.h"
#include "engine/system/BinaryFile.h"

namespace mervaro {

// Puts what a command wrote on the device before the command reports done, for a request
// that asks for it; for any other, does nothing. A failure throws Failure with the operation
// flush, and a stop request during the flush ends it as interrupted().
class DeviceFlush {
public:
    explicit DeviceFlush(bool wanted);
    ~DeviceFlush();
    DeviceFlush(const DeviceFlush&) = delete;
    DeviceFlush& operator=(const DeviceFlush&) = delete;

    // Whether the bytes go out to the device after the copy, as finish() tells progress;
    // where not, each file goes out as it is closed, within the copy.
    static bool afterCopy();

    // Called as the command writes a file at offsets, with the bytes it has written there so
    // far: those go on their way to the disk while the rest is copied, a few mebibytes at a
    // time, so that a slow disk paces the copy and its bar as it goes rather than holding the
    // command still as each file is closed.
    void reached(const BinaryFile& file, const FileStatus& status, std::int64_t bytes);
    // Called for each file the command wrote, with the bytes it wrote there, once its last
    // byte is written and before it is closed. A pipe or a terminal holds nothing to flush
    // and is let be.
    void written(const BinaryFile& file, const FileStatus& status, std::int64_t bytes);
    // Flushes every file named to written(), and the folders that hold them, telling
    // progress how far it has come against the bytes the command wrote.
    void finish(Progress& progress, std::int64_t bytes);

private:
    // What each system keeps between the files written and the flush at the end.
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

}  // namespace mervaro
