#include <csignal>
#include <mutex>

#include <pthread.h>

#include "engine/StopRequest.h"

namespace mervaro {

namespace {

// SIGURG is ignored unless handled, so a stray one ends nothing. Handled without SA_RESTART,
// it makes the blocking call return EINTR, where the file layer looks at the request.
void ignoreWakeUp(int) {}

void installWakeUpHandler() {
    struct sigaction action {};
    action.sa_handler = ignoreWakeUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGURG, &action, nullptr);
}

}  // namespace

void interruptBlockingCall(std::thread& thread) {
    static std::once_flag installed;
    std::call_once(installed, installWakeUpHandler);
    if (thread.joinable()) pthread_kill(thread.native_handle(), SIGURG);
}

}  // namespace mervaro
