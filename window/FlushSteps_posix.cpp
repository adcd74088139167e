/*
 * Gives the flush as many bar steps as the copy.
 */
#include "window/FlushSteps.h"

namespace mervaro {

std::int64_t splitFlushSteps(std::int64_t bytes) { return bytes; }

}  // namespace mervaro
