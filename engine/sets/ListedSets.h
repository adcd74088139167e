#pragma once

#include <string>
#include <vector>

#include "engine/Result.h"

namespace mervaro {

// Fails where the numbered parts among sources cannot make one file of one set: they come from
// two sets (partsOfTwoSets: other prefixes, other folders, or a renamed copy beside the set as
// split, as a glob over both lists them), or they skip a part their set is known to have
// (partSkipped: its checksum file lists it, or a part after it is there or listed, as
// "Section?.mvr" leaves out part 10 on), or they take in a file the set keeps beside its parts
// (setFileListed: its checksum file or recovery data, as "Section*" lists them). Other names
// that are no parts are the user's own and pass. Order is not looked at.
Checked refuseMixedOrSkippingList(const std::vector<std::string>& sources);

}  // namespace mervaro
