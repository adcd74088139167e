#include "engine/StopRequest.h"

#include <atomic>

namespace mervaro {

namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void requestStop() noexcept { requested.store(true); }

void clearStopRequest() noexcept { requested.store(false); }

bool stopRequested() noexcept { return requested.load(); }

Failure interrupted() { return Failure::rule(Operation::none, "", Reason::interrupted); }

void stopIfRequested() {
    if (stopRequested()) throw interrupted();
}

}  // namespace mervaro
