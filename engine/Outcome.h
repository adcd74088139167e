#pragma once

#include <cstdint>
#include <variant>

#include "engine/Failure.h"

namespace mervaro {

// A command that ran to its end: how many parts it wrote, or sources it joined, and the
// bytes it copied.
struct Done {
    std::int64_t count = 0;
    std::int64_t bytes = 0;
    // A join whose result was written into the existing destination rather than replacing it,
    // as a new file there could not have been what that one was (its other links, its owner,
    // a folder that takes no new file).
    bool inPlace = false;
};

// A request that lacks what the command needs; nothing was touched.
struct InputMissing {
    enum class Input { source, partPrefix, destination, sources };
    Input input;
};

using Outcome = std::variant<Done, InputMissing, Failure>;

}  // namespace mervaro
