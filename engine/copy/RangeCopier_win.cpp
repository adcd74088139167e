#include "engine/copy/RangeCopier.h"

#include <vector>

#include "engine/copy/BufferCopy.h"

namespace mervaro {

struct RangeCopier::Kept {
    std::vector<std::byte> buffer;
};

RangeCopier::RangeCopier() : kept_(std::make_unique<Kept>()) {}

RangeCopier::~RangeCopier() = default;

// Windows copies every byte through the buffer: holes are not looked for, so none are kept.
std::int64_t RangeCopier::copy(const End& from, const End& to, std::int64_t length) {
    std::int64_t fromAt = from.offset.value_or(0);
    std::int64_t toAt = to.offset.value_or(0);
    return copyThroughBuffer(kept_->buffer, from, to, fromAt, toAt, length);
}

}  // namespace mervaro
