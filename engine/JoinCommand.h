#pragma once

#include "engine/Outcome.h"
#include "engine/Progress.h"
#include "engine/Requests.h"

namespace mervaro {

// Writes the request's destination as the concatenation of its sources, in their order.
Outcome join(const JoinRequest& request, Progress& progress);

}  // namespace mervaro
