#pragma once

#include <string>
#include <string_view>

namespace mervaro {

// A name or a typed text in single quotes, with control characters written as C escapes,
// so that a description holding it stays on one line whatever the name contains.
std::string quoted(std::string_view text);

}  // namespace mervaro
