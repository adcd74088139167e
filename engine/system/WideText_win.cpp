/*
 * Converts between UTF-8 and UTF-16 in two passes each way: first asking Windows for the output
 * length, then filling a string of exactly that size.
 */
#include "engine/system/WideText_win.h"

#include <climits>

#include <windows.h>

namespace mervaro {

std::optional<std::wstring> toWide(std::string_view utf8) {
    // The API's result of 0 means failure, so an empty text is answered here and could not
    // otherwise be told from an invalid one.
    if (utf8.empty()) return std::wstring();
    // The API counts in int; longer texts are refused rather than cut short.
    if (utf8.size() > INT_MAX) return std::nullopt;
    const int size = static_cast<int>(utf8.size());
    const int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    // With the strict flag, 0 here means the input is not valid UTF-8.
    if (length == 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

std::optional<std::string> toUtf8(std::wstring_view utf16) {
    if (utf16.empty()) return std::string();
    if (utf16.size() > INT_MAX) return std::nullopt;
    const int size = static_cast<int>(utf16.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), size,
                                             nullptr, 0, nullptr, nullptr);
    // With the strict flag, 0 here means the input holds an unpaired surrogate or is otherwise not
    // valid UTF-16.
    if (length == 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), size, utf8.data(), length,
                          nullptr, nullptr);
    return utf8;
}

}  // namespace mervaro
