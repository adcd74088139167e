#pragma once

#include <string>
#include <vector>

#include "engine/Result.h"

namespace mervaro {

// Fails with isAPartOfTheSet where destination is a part of the set being joined: its
// name is a part's name of the set of a source that is a part, in that source's folder
// however spelled, whether the part is there or not. Writing it would lose a part, or make one
// that no split made; most likely the destination was left out and the first part took its
// place.
Checked refuseDestinationInSet(const std::string& destination,
                               const std::vector<std::string>& sources);

}  // namespace mervaro
