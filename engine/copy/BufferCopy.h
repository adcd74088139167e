#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/copy/RangeCopier.h"

namespace mervaro {

// Copies up to count bytes through buffer, from fromAt to toAt where an end has explicit
// offsets and in turn where it has none, and moves both on by what it copied: fewer than
// count only when the source ends first. Every byte read is written, or the copy fails.
std::int64_t copyThroughBuffer(std::vector<std::byte>& buffer, const RangeCopier::End& from,
                               const RangeCopier::End& to, std::int64_t& fromAt, std::int64_t& toAt,
                               std::int64_t count);

}  // namespace mervaro
