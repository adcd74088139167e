#pragma once

#include <string>
#include <vector>

#include "engine/sets/PartName.h"

namespace mervaro {

// The PAR2 files of a set that are there: prefix + "Section.par2", then its volumes
// ("Section.vol0+2.par2", …) in name order; for copy k of the set " (k)" before ".par2", as a
// browser renames them. Throws Failure where the folder cannot be listed.
std::vector<std::string> recoveryFilesOf(const SetName& set);

}  // namespace mervaro
