// The parts of BinaryFile that every system's file layer shares.

#include "engine/system/BinaryFile.h"

#include <atomic>

#include "engine/Failure.h"

namespace mervaro {

namespace {

std::atomic<bool> dashNamesStandardStreams = false;

}  // namespace

void BinaryFile::letDashNameStandardStreams() { dashNamesStandardStreams = true; }

bool BinaryFile::namesStandardStream(const std::string& path) {
    return dashNamesStandardStreams && path == "-";
}

void BinaryFile::writeBlock(std::span<const std::byte> data) {
    // A file stores less than asked only when it cannot take more (a full disk, a size
    // limit, a quota); asking for the rest lets the system say why.
    while (!data.empty()) {
        const std::size_t stored = writeBlockReporting(data);
        if (stored == 0) throw Failure::rule(Operation::write, path_, Reason::nothingStored);
        data = data.subspan(stored);
    }
}

}  // namespace mervaro
