/*
 * Builds and recognizes the PAR2 file names of a split: the prefix, then "Section", then ".par2"
 * for the index, or ".volA+B.par2" for a volume, where A and B are decimals padded with zeros.
 */
#include "engine/recovery/RecoveryFileNames.h"

#include <algorithm>

namespace mervaro {

namespace {

constexpr std::string_view kStem = "Section";
constexpr std::string_view kExtension = ".par2";
constexpr std::string_view kVolume = ".vol";

std::string padded(std::uint32_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    // Pads to the given width, so padded(7, 3) is "007"; a value already as wide or wider is left
    // unchanged.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string recoveryIndexName(const std::string& prefix) {
    return prefix + std::string(kStem) + std::string(kExtension);
}

std::string recoveryVolumeName(const std::string& prefix, std::uint32_t first, std::uint32_t count,
                               std::uint32_t allSlices, std::uint32_t largestCount) {
    // With allSlices 120 and largestCount 40, first 7 and count 8 give "Section.vol007+08.par2".
    return prefix + std::string(kStem) + std::string(kVolume) +
           padded(first, std::to_string(allSlices).size()) + "+" +
           padded(count, std::to_string(largestCount).size()) + std::string(kExtension);
}

bool isRecoveryFileName(std::string_view name, std::string_view prefixName) {
    if (!name.starts_with(prefixName)) return false;
    name.remove_prefix(prefixName.size());
    if (!name.starts_with(kStem) || !name.ends_with(kExtension)) return false;
    // Keeps only the text between the stem and the extension.
    name = name.substr(kStem.size(), name.size() - kStem.size() - kExtension.size());
    // An empty middle is the index file.
    if (name.empty()) return true;
    if (!name.starts_with(kVolume)) return false;
    name.remove_prefix(kVolume.size());
    const std::size_t plus = name.find('+');
    // Widths are not checked: any nonempty run of digits on each side of the plus sign is
    // accepted.
    return plus != std::string_view::npos && allDigits(name.substr(0, plus)) &&
           allDigits(name.substr(plus + 1));
}

}  // namespace mervaro
