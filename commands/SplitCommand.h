#pragma once

#include "commands/Outcome.h"
#include "commands/Progress.h"
#include "commands/Requests.h"

namespace mervaro {

// Cuts the request's source into parts of its size. Parts are written one after another,
// each whole before the next is made, so that whatever ends the split leaves whole parts and
// at most one short part after them.
Outcome split(const SplitRequest& request, Progress& progress);

}  // namespace mervaro
