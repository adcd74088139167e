#pragma once

#include <optional>

#include "commands/Failure.h"
#include "commands/JoinPage.h"

namespace mervaro {

// Writes the page's destination as the concatenation of the listed sources, in list
// order.
class JoinCommand {
public:
    // Returns the failure that ended the command through its failure path, if one did;
    // success and missing input return nothing (the page has already been told).
    std::optional<Failure> run(JoinPage& page);
};

}  // namespace mervaro
