// The parts of ReplacingFile that every system shares.

#include "engine/system/ReplacingFile.h"

#include <utility>

#include "engine/system/FileRemoval.h"
#include "engine/text/PathParts.h"

namespace mervaro {

std::string temporaryNameFor(const std::string& target) {
    const PathParts parts = pathParts(target);
    return parts.folder + "." + parts.name + ".mervaro-join";
}

ReplacingFile::ReplacingFile(BinaryFile file, std::string target)
    : file_(std::move(file)), temporary_(file_.path()), target_(std::move(target)) {}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : file_(std::move(other.file_)),
      temporary_(std::move(other.temporary_)),
      target_(std::move(other.target_)),
      pending_(std::exchange(other.pending_, false)) {}

ReplacingFile::~ReplacingFile() {
    if (!pending_) return;
    // Closed first: Windows removes no file that is open.
    { const BinaryFile closing = std::move(file_); }
    try {
        removeFile(temporary_);
    } catch (const Failure&) {
        // The next join of this destination replaces it.
    }
}

}  // namespace mervaro
