#include "win32/ConsoleReply.h"

#include <algorithm>
#include <string_view>

#include <windows.h>

#include "engine/system/WideText_win.h"

namespace mervaro {

namespace {

// One call moves at most what a DWORD counts.
DWORD callSize(std::size_t size) {
    return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

bool writeBytes(HANDLE file, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(file, text.data(), callSize(text.size()), &written, nullptr) || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

// A console takes UTF-16, or it would show the UTF-8 bytes in its own code page.
bool writeToConsole(HANDLE console, std::wstring_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data(), callSize(text.size()), &written, nullptr))
            return false;
        text.remove_prefix(written);
    }
    return true;
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool printReply(const StartReply& reply) {
    const std::optional<std::wstring> wide = toWide(reply.text);
    // A program of the window's kind gets standard streams only where they were redirected.
    const HANDLE stream = GetStdHandle(reply.error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (stream != nullptr && stream != INVALID_HANDLE_VALUE) {
        if (!isConsole(stream)) return writeBytes(stream, reply.text);
        if (wide) return writeToConsole(stream, *wide);
    }
    if (!wide || !AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return false;
    // The console's prompt is already back: the text starts on a line of its own.
    const bool written = writeToConsole(console, L"\n" + *wide);
    CloseHandle(console);
    FreeConsole();
    return written;
}

}  // namespace mervaro
