/*
 * Cuts paths at the last separator for this platform and judges whether a name can stand alone in
 * a folder on any system.
 */
#include "engine/text/PathParts.h"

#include <algorithm>

namespace mervaro {

namespace {

#ifdef _WIN32
// On Windows the colon also cuts, so "C:x" is "C:" and "x".
constexpr std::string_view kSeparators = "/\\:";
#else
constexpr std::string_view kSeparators = "/";
#endif

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

PathParts pathParts(std::string_view path) {
    const std::size_t cut = path.find_last_of(kSeparators);
    if (cut == std::string_view::npos) return {{}, std::string(path)};
    return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Or-ing 0x20 lowers an ASCII capital, so "C:" and "c:" both count as drives.
    const char letter = static_cast<char>(name[0] | 0x20);
    const bool drive = name.size() >= 2 && name[1] == ':' && letter >= 'a' && letter <= 'z';
    return !drive && std::none_of(name.begin(), name.end(),
                                  [](char c) { return c == '/' || c == '\\' || isControl(c); });
}

}  // namespace mervaro
