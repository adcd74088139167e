/*
 * Gives the text std::strerror holds for a POSIX error code.
 */
#include "engine/Failure.h"

#include <cstring>

namespace mervaro {

std::string systemReason(long code) { return std::strerror(static_cast<int>(code)); }

}  // namespace mervaro
