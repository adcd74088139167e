#pragma once

#include <string>
#include <string_view>

namespace mervaro {

// Texts are UTF-8 inside the program and UTF-16 at the Windows API; these convert at
// that boundary. Invalid sequences become the replacement character.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

}  // namespace mervaro
