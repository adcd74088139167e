#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mervaro {

// A part's name as the split makes it: prefix + "Section" + number + ".mvr", the number in decimal
// from 1, without leading zeros.
struct PartName {
    std::string prefix;
    std::int64_t number;
};

// The prefix and number of a name made that way; nothing for any other name.
std::optional<PartName> readPartName(std::string_view name);
std::string partName(const std::string& prefix, std::int64_t number);
// The checksum file a split with checksums writes beside its parts: prefix + "Section.sha256".
std::string checksumFileName(const std::string& prefix);

}  // namespace mervaro
