#include "engine/copy/DeviceFlush.h"

#include <windows.h>

#include "engine/Failure.h"
#include "engine/StopRequest.h"
#include "engine/system/SystemFailure_win.h"

namespace mervaro {

// Windows flushes one file at a time, each as it is finished; nothing is left for the end.
struct DeviceFlush::Kept {};

DeviceFlush::DeviceFlush(bool wanted) : kept_(wanted ? std::make_unique<Kept>() : nullptr) {}

DeviceFlush::~DeviceFlush() = default;

bool DeviceFlush::afterCopy() { return false; }

void DeviceFlush::reached(const BinaryFile&, const FileStatus&, std::int64_t) {}

void DeviceFlush::written(const BinaryFile& file, const FileStatus& status, std::int64_t) {
    if (!kept_ || !status.positioned) return;
    if (!::FlushFileBuffers(file.descriptor())) throw lastErrorFailure(Operation::flush, file.path());
}

void DeviceFlush::finish(Progress& progress, std::int64_t bytes) {
    if (!kept_) return;
    stopIfRequested();
    progress.flushed(bytes, bytes);
}

}  // namespace mervaro
