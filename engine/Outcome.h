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
};

// A request that lacks what the command needs; nothing was touched.
struct InputMissing {
    enum class Input { source, partPrefix, destination, sources };
    Input input;
};

using Outcome = std::variant<Done, InputMissing, Failure>;

}  // namespace mervaro
