#pragma once

#include <string>
#include <vector>

#include "engine/Result.h"

namespace mervaro {

// Names as a file manager drops them (Section1, Section10, …, Section2, …) put in the order a
// join wants: the numbered parts of each set (a prefix, or a renamed copy of its set) take the
// places they were dropped in, in number order; any other name keeps its place.
std::vector<std::string> inNumberOrder(std::vector<std::string> names);

// Fails with partIsLink for the first numbered part among names that is a link: a file
// manager hands over what a folder holds, and a part there that leads elsewhere would read that
// file into the joined one. Any other name is the user's own pick, followed as cat follows it.
Checked refuseLinkedParts(const std::vector<std::string>& names);

}  // namespace mervaro
