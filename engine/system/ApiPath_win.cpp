/*
 * Turns a UTF-8 path into the wide, absolute, prefixed form the Windows file calls take, throwing
 * Failure for the given operation when conversion or resolving fails.
 */
#include "engine/system/ApiPath_win.h"

#include <optional>
#include <string_view>

#include <windows.h>

#include "engine/Failure.h"
#include "engine/system/SystemFailure_win.h"
#include "engine/system/WideText_win.h"

namespace mervaro {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
constexpr std::wstring_view kUncPrefix = L"\\\\";

std::wstring fullPath(const std::wstring& path, const std::string& original, Operation operation) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) throw lastErrorFailure(operation, original);
        // GetFullPathNameW returns the length without its terminator when the buffer was big
        // enough, and the size it needs, terminator included, when it was not. The loop therefore
        // grows the buffer and tries again until the result fits.
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

}  // namespace

std::wstring apiPath(const std::string& path, Operation operation) {
    const std::optional<std::wstring> wide = toWide(path);
    if (!wide) throw Failure::rule(operation, path, Reason::notUnicode);
    // An empty name names no file; the system says so in its own words.
    if (wide->empty() || wide->starts_with(kLongPrefix)) return *wide;

    const std::wstring full = fullPath(*wide, path, operation);
    if (full.starts_with(kDevicePrefix) || full.starts_with(kLongPrefix)) return full;
    // A UNC path \\server\share becomes \\?\UNC\server\share, the long form such paths take.
    if (full.starts_with(kUncPrefix))
        return std::wstring(kLongPrefix) + L"UNC\\" + full.substr(kUncPrefix.size());
    return std::wstring(kLongPrefix) + full;
}

}  // namespace mervaro
