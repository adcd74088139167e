#include "engine/system/ReplacingFile.h"

#include <optional>

#include <windows.h>

#include "engine/Failure.h"
#include "engine/system/ApiPath_win.h"
#include "engine/system/DeviceName_win.h"
#include "engine/system/FileRemoval.h"
#include "engine/system/SystemFailure_win.h"

namespace mervaro {

// Windows gives the new file the rights its folder hands down; a read-only file to replace
// was refused when it was opened for writing, so there is no bit to carry over.
ReplacingFile ReplacingFile::create(const std::string& target, const BinaryFile*) {
    if (namesWindowsDevice(target))
        throw Failure::rule(Operation::create, target, Reason::deviceName);
    const std::string temporary = temporaryNameFor(target);
    removeFile(temporary);
    std::optional<BinaryFile> made = BinaryFile::createNew(temporary);
    if (!made) {
        ::SetLastError(ERROR_FILE_EXISTS);
        throw lastErrorFailure(Operation::create, temporary);
    }
    return ReplacingFile(std::move(*made), target);
}

// MOVEFILE_WRITE_THROUGH returns once the move is on the disk, so there is no folder to flush
// after it, durable or not.
void ReplacingFile::commit(bool) {
    file_.close();
    const std::wstring from = apiPath(temporary_, Operation::create);
    const std::wstring to = apiPath(target_, Operation::create);
    if (!::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw lastErrorFailure(Operation::create, target_);
    pending_ = false;
}

}  // namespace mervaro
