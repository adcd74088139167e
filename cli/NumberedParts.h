#pragma once

#include <string>
#include <vector>

namespace mervaro {

// The parts a split with this folder text made: prefix + "Section1.mvr", "Section2.mvr",
// … in number order, up to the highest number there is. Throws Refusal when there is none
// or one is missing below the highest, ListFailure when the folder cannot be listed.
std::vector<std::string> numberedParts(const std::string& prefix);

}  // namespace mervaro
