#pragma once

#include <string>
#include <vector>

#include "engine/Result.h"

namespace mervaro {

// Fails where destination is a part of the set being joined, or a file that set carries beside
// its parts: its name is a part's name (or the checksum file's) of the set of a source that is
// a part, in that source's folder however spelled. Writing it would lose a part
// (isAPartOfTheSet) or the set's checksums (isAFileOfTheSet), or make a part that no split made
// (namesAPartOfTheSet, where nothing has that name); most likely the destination was left out
// and the first part or a glob's first name took its place. A link that leads to such a part
// there, or to the checksum file, is refused as what it leads to, named by its own path.
Checked refuseDestinationInSet(const std::string& destination,
                               const std::vector<std::string>& sources);

}  // namespace mervaro
