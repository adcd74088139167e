#pragma once

#include "commands/Outcome.h"
#include "commands/Progress.h"
#include "commands/Requests.h"

namespace mervaro {

// Writes the request's destination as the concatenation of its sources, in their order.
Outcome join(const JoinRequest& request, Progress& progress);

}  // namespace mervaro
