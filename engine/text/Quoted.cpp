/*
 * Wraps text in single quotes, escaping control bytes so that the result holds no line break.
 */
#include "engine/text/Quoted.h"

#include <cstdio>

namespace mervaro {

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
                // Other control bytes and DEL become \x and two hex digits, so byte 0x1b gives
                // \x1b; escape holds those four characters and the NUL.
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
