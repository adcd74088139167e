#pragma once

#include <vector>

#include "engine/Progress.h"
#include "engine/Result.h"
#include "engine/recovery/SetRecovery.h"
#include "engine/sets/PartName.h"

namespace mervaro {

// Rebuilds every file of set that its recovery data finds lost, each into a temporary beside
// it that takes its name only once whole, and on the device first where sync asks for it.
// Gives the files rebuilt: none where the set is whole. Fails with checkRecovery's failures,
// or with tooManyLost, the folder unchanged, where the data cannot rebuild them all.
Result<std::vector<LostFile>> repairSet(const SetName& set, bool sync, Progress& progress);

}  // namespace mervaro
