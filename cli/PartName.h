#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mervaro {

// A name as split makes them: prefix + "Section" + number + ".mvr", the number in decimal
// from 1, without leading zeros.
struct PartName {
    std::string prefix;
    std::int64_t number;
};

std::optional<PartName> readPartName(std::string_view name);
std::string partName(const std::string& prefix, std::int64_t number);

}  // namespace mervaro
