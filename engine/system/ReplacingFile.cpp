// The parts of ReplacingFile that every system shares.

#include "engine/system/ReplacingFile.h"

#include <cstddef>
#include <span>
#include <utility>

#include "engine/checksums/Sha256.h"
#include "engine/system/FileRemoval.h"
#include "engine/system/PendingTemporary.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

// File systems take names of 255 bytes (Windows: 255 UTF-16 units). The dot, ".mervaro-join"
// and a further name's number must fit beside the name kept.
constexpr std::size_t kLongestWhole = 236;
constexpr std::size_t kKeptOfLong = 200;

// A long name's first bytes, cut where a character starts, and a digest of all of it.
std::string shortened(const std::string& name) {
    std::size_t end = kKeptOfLong;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    Sha256 hash;
    hash.add(std::as_bytes(std::span(name.data(), name.size())));
    std::string text = name.substr(0, end);
    text += '~';
    text += hexOf(hash.finish()).substr(0, 16);
    return text;
}

}  // namespace

std::string temporaryNameFor(const std::string& target) {
    return temporaryNameFor(target, pathParts(target).folder, 0);
}

std::string temporaryNameFor(const std::string& target, const std::string& folder, int attempt) {
    const std::string name = pathParts(target).name;
    // Appended piece by piece: GCC 12 at -O3 warns falsely of overlap in "." + a string.
    std::string text = folder;
    text += '.';
    text += name.size() > kLongestWhole ? shortened(name) : name;
    if (attempt > 0) {
        text += '.';
        text += std::to_string(attempt + 1);
    }
    text += ".mervaro-join";
    return text;
}

ReplacingFile::ReplacingFile(BinaryFile file, std::string target)
    : file_(std::move(file)), temporary_(file_.path()), target_(std::move(target)) {
    holdPendingTemporary(temporary_);
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : file_(std::move(other.file_)),
      temporary_(std::move(other.temporary_)),
      target_(std::move(other.target_)),
      pending_(std::exchange(other.pending_, false)),
      inPlace_(other.inPlace_),
      givenBack_(other.givenBack_) {}

ReplacingFile::~ReplacingFile() {
    if (!pending_) return;
    // Closed first: Windows removes no file that is open.
    { const BinaryFile closing = std::move(file_); }
    try {
        removeFile(temporary_);
    } catch (const Failure&) {
        // The next join of this destination replaces it.
    }
    releasePendingTemporary();
}

}  // namespace mervaro
