/*
 * On Windows, words an error code through systemMessage, as unsigned long.
 */
#include "engine/Failure.h"

#include "engine/system/SystemFailure_win.h"

namespace mervaro {

std::string systemReason(long code) { return systemMessage(static_cast<unsigned long>(code)); }

}  // namespace mervaro
