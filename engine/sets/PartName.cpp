#include "engine/sets/PartName.h"

#include <charconv>

namespace mervaro {

namespace {

constexpr std::string_view kWord = "Section";
constexpr std::string_view kExtension = ".mvr";
constexpr std::string_view kChecksumExtension = ".sha256";

}  // namespace

std::optional<PartName> readPartName(std::string_view name) {
    if (!name.ends_with(kExtension)) return std::nullopt;
    name.remove_suffix(kExtension.size());
    const std::size_t digits = name.find_last_not_of("0123456789") + 1;
    const std::string_view number = name.substr(digits);
    name.remove_suffix(number.size());
    if (!name.ends_with(kWord) || number.empty() || number.front() == '0') return std::nullopt;
    PartName part{std::string(name.substr(0, name.size() - kWord.size())), 0};
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), part.number);
    if (error != std::errc()) return std::nullopt;
    return part;
}

std::string partName(const std::string& prefix, std::int64_t number) {
    return prefix + std::string(kWord) + std::to_string(number) + std::string(kExtension);
}

std::string checksumFileName(const std::string& prefix) {
    return prefix + std::string(kWord) + std::string(kChecksumExtension);
}

}  // namespace mervaro
