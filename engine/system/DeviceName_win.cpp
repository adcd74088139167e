/*
 * Decides from the text alone whether a path's last name is a reserved Windows device name. It
 * takes what follows the last slash, backslash or colon, up to its first dot, drops trailing
 * blanks and ignores case.
 */
#include "engine/system/DeviceName_win.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace mervaro {

bool namesWindowsDevice(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/:");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    // Windows drops trailing blanks before it compares.
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
    if (std::find(kPlain.begin(), kPlain.end(), upper) != kPlain.end()) return true;
    // "com3.txt" becomes COM3 and matches; COM0 and COM10 do not.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace mervaro
