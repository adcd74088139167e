#include "cli/CliJoinPage.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "cli/NativePath.h"

namespace mervaro {

namespace {

// The size of a regular file; nothing for a pipe, a device or a name that names nothing.
std::optional<std::int64_t> sizeOf(const std::string& name) {
    const std::optional<std::filesystem::path> path = nativePath(name);
    if (!path) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(*path, error);
    if (error) return std::nullopt;
    return static_cast<std::int64_t>(size);
}

}  // namespace

CliJoinPage::CliJoinPage(std::string destination, std::vector<std::string> sources,
                         const Display& display)
    : CliBoxes(display), destination_(std::move(destination)), sources_(std::move(sources)) {}

// The page's bar counts sources; the progress line counts their bytes, as their sizes
// tell them beforehand.
void CliJoinPage::setJoinProgressMaximum(std::int64_t) {
    if (!progress_.enabled()) return;
    bytesThrough_.clear();
    std::int64_t bytes = 0;
    bool allKnown = true;
    for (const std::string& source : sources_) {
        const std::optional<std::int64_t> size = sizeOf(source);
        allKnown = allKnown && size;
        bytes += size.value_or(0);
        bytesThrough_.push_back(bytes);
    }
    started_ = false;
    progress_.start(allKnown ? std::optional(bytes) : std::nullopt);
}

// The bar starts at 0, then stands at the index of the last source copied.
void CliJoinPage::setJoinProgressPosition(std::int64_t position) {
    if (!started_) {
        started_ = true;
        progress_.update(0);
    } else if (position >= 0 && position < static_cast<std::int64_t>(bytesThrough_.size())) {
        progress_.update(bytesThrough_[position]);
    }
}

}  // namespace mervaro
