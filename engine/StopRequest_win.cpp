#include <pthread.h>
#include <windows.h>

#include "engine/StopRequest.h"

namespace mervaro {

// A synchronous call on a pipe or a device then fails with ERROR_OPERATION_ABORTED, where
// the file layer looks at the request. Threads here are the POSIX threads of MinGW-w64.
void interruptBlockingCall(std::thread& thread) {
    if (thread.joinable()) ::CancelSynchronousIo(pthread_gethandle(thread.native_handle()));
}

}  // namespace mervaro
