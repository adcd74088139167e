/*
 * Turns a Windows error code into a one-line UTF-8 reason, falling back to the code's number, and
 * builds a Failure from the calling thread's last error.
 */
#include "engine/system/SystemFailure_win.h"

#include <optional>

#include <windows.h>

#include "engine/system/WideText_win.h"

namespace mervaro {

std::string systemMessage(unsigned long error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // Some messages run over several lines; a reason is one line.
    std::wstring message;
    // Each run of line ends becomes a single blank, and a blank already there is not doubled:
    // "Access denied.\r\n" gives "Access denied. " before trimming.
    for (const wchar_t c : std::wstring_view(buffer, length)) {
        const bool lineEnd = c == L'\r' || c == L'\n';
        if (!lineEnd)
            message += c;
        else if (!message.empty() && message.back() != L' ')
            message += L' ';
    }
    ::LocalFree(buffer);
    // Trailing blanks and full stops go, so that example ends as "Access denied".
    while (!message.empty() && (message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    const std::optional<std::string> utf8 = toUtf8(message);
    // An empty message, or one that will not convert, gives the code in decimal instead.
    if (message.empty() || !utf8) return "Windows error " + std::to_string(error);
    return *utf8;
}

Failure lastErrorFailure(Operation operation, std::string path) {
    // GetLastError must be read straight after the failing call, before any other call on this
    // thread replaces it.
    return Failure::system(operation, std::move(path), static_cast<long>(::GetLastError()));
}

}  // namespace mervaro
