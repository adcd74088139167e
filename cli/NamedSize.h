#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace mervaro {

// A part size named after where the parts go, for the limit a user would otherwise work out.
struct NamedSize {
    std::string_view name;
    std::int64_t bytes;
};

// fat32, cd, dvd, bd and email, in that order; the help says why each holds what it does.
std::span<const NamedSize> namedSizes();

// The bytes of the size called name, in either case.
std::optional<std::int64_t> namedSizeBytes(std::string_view name);

}  // namespace mervaro
