#include "cli/StandardOutput.h"

#include <algorithm>
#include <cstdio>

#include <windows.h>

#include "cli/Translation.h"
#include "engine/system/SystemFailure_win.h"
#include "engine/system/WideText_win.h"

namespace mervaro {

namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

// One call moves at most what a DWORD counts; ours are lines.
DWORD callSize(std::size_t size) {
    return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

// A console takes UTF-16, or it would show the UTF-8 bytes in its own code page.
DWORD writeToConsole(HANDLE console, std::wstring_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        if (!::WriteConsoleW(console, text.data(), callSize(text.size()), &written, nullptr))
            return ::GetLastError();
        text.remove_prefix(written);
    }
    return 0;
}

// A file or a pipe gets the UTF-8 bytes themselves.
DWORD writeBytes(HANDLE file, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        if (!::WriteFile(file, text.data(), callSize(text.size()), &written, nullptr))
            return ::GetLastError();
        if (written == 0) return ERROR_WRITE_FAULT;
        text.remove_prefix(written);
    }
    return 0;
}

// Returns 0, or the error that stopped the write.
DWORD writeTo(DWORD stream, std::string_view text) {
    const HANDLE handle = ::GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
    if (isConsole(handle)) {
        if (const std::optional<std::wstring> wide = toWide(text))
            return writeToConsole(handle, *wide);
    }
    return writeBytes(handle, text);
}

}  // namespace

std::optional<std::string> closeStandardOutput() {
    if (std::fclose(stdout) == 0) return std::nullopt;
    return filled(translated("write error: %1"), {systemMessage(ERROR_WRITE_FAULT)});
}

// The join writes a file from where it stands here.

void writeOutput(std::string_view text) {
    std::fflush(stdout);
    const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (isConsole(handle)) {
        if (const std::optional<std::wstring> wide = toWide(text)) {
            writeToConsole(handle, *wide);
            return;
        }
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void writeError(std::string_view text) {
    std::fflush(stderr);
    writeTo(STD_ERROR_HANDLE, text);
}

bool standardErrorIsTerminal() { return isConsole(::GetStdHandle(STD_ERROR_HANDLE)); }

}  // namespace mervaro
