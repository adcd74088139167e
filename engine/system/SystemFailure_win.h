#pragma once

#include <string>

#include "engine/Failure.h"

namespace mervaro {

// The system's own words for a Windows error code (FormatMessageW), on one line and in
// UTF-8, without the closing full stop, as strerror gives them on POSIX systems.
std::string systemMessage(unsigned long error);

// The failure of an operation on path, for the calling thread's last error.
Failure lastErrorFailure(Operation operation, std::string path);

}  // namespace mervaro
