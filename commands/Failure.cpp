/*
 * Builds a Failure's message from the operation, path and reason. Paths are quoted so that a
 * control character in a name shows as an escape and cannot break the message's line.
 */
#include "commands/Failure.h"

#include <cstdio>
#include <cstring>

namespace mervaro {

namespace {

std::string describe(const std::string& operation, const std::string& path,
                     const std::string& reason) {
    if (operation.empty()) return reason;
    // Without a path the message reads "open: reason"; with one, it reads "open 'a/b': reason".
    return path.empty() ? operation + ": " + reason
                        : operation + " " + quoted(path) + ": " + reason;
}

}  // namespace

Failure::Failure(std::string operation, std::string path, std::string reason)
    : std::runtime_error(describe(operation, path, reason)),
      operation_(std::move(operation)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

Failure Failure::fromErrno(std::string operation, std::string path, int error) {
    return Failure(std::move(operation), std::move(path), std::strerror(error));
}

std::string quoted(std::string_view text) {
    std::string result = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n':
                result += "\\n";
                break;
            case '\r':
                result += "\\r";
                break;
            case '\t':
                result += "\\t";
                break;
            default:
                // Other control bytes and DEL become \x and two hex digits, so 0x1b gives \x1b.
                // Bytes from 0x80 up, as in UTF-8, pass unchanged because of the unsigned cast.
                if (byte < 0x20 || byte == 0x7f) {
                    char escape[5];
                    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
                    result += escape;
                } else {
                    result += c;
                }
        }
    }
    return result + "'";
}

}  // namespace mervaro
