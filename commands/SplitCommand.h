#pragma once

#include <optional>

#include "commands/Failure.h"
#include "commands/SplitPage.h"

namespace mervaro {

// Cuts the page's source file into parts of the page's size, named folder text +
// "Section" + number + ".mvr". Parts are written one after another, each whole before the
// next is made, so that whatever ends the split leaves whole parts and at most one short
// part after them.
class SplitCommand {
public:
    // Returns the failure that ended the command through its failure path, if one did;
    // success and missing input return nothing (the page has already been told).
    std::optional<Failure> run(SplitPage& page);
};

}  // namespace mervaro
