#pragma once

#include "engine/Outcome.h"
#include "engine/Progress.h"
#include "engine/Requests.h"

namespace mervaro {

// Cuts the request's source into parts of its size. Parts are written one after another,
// each whole before the next is made, so that a split whose process is killed leaves whole
// parts and at most one short part after them. A request that asks for the device is done
// only once every part and its folder are there.
Outcome split(const SplitRequest& request, Progress& progress);

}  // namespace mervaro
