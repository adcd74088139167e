#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mervaro {

// Texts are UTF-8 inside the program and UTF-16 at the Windows API. Both conversions are
// strict: a text that is not valid in its encoding gives nothing rather than a name with
// replacement characters, which would be another file's name.
std::optional<std::wstring> toWide(std::string_view utf8);
std::optional<std::string> toUtf8(std::wstring_view utf16);

}  // namespace mervaro
