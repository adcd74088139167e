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

// What a system call that fails with -1 gives, made again for as long as a signal cuts it
// short, as retryAfter says.
template <typename Call>
auto retried(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && retryAfter(errno));
    return result;
}

}  // namespace mervaro
