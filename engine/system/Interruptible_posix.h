#pragma once

#include <cerrno>

#include "engine/StopRequest.h"

namespace mervaro {

// Whether a system call that failed with this error is to be made again: one cut short by a
// signal is, unless the signal came to stop the command, which then ends here.
inline bool retryAfter(int error) {
    if (error != EINTR) return false;
    stopIfRequested();
    return true;
}

}  // namespace mervaro
