#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Requests.h"
#include "engine/Result.h"
#include "engine/checksums/ChecksumText.h"
#include "engine/sets/PartName.h"

namespace mervaro {

// The checksum file of set, where there is one: read strictly, and with line k naming part k
// as the split wrote it, which a renamed copy's file still does. Throws Failure for a file
// that breaks that.
std::optional<Checksums> setChecksums(const SetName& set);

// What a window checks a join against: where every source is a part of one set whose
// checksum file names it, the checksum of each, and the whole's where the sources are every
// part in number order. Nothing where any source is no such part. Fails for a checksum file
// that breaks its format or cannot be read, as setChecksums does.
Result<std::optional<ExpectedDigests>> expectedDigestsFor(const std::vector<std::string>& sources);

}  // namespace mervaro
