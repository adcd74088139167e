#pragma once

#include <string>

#include "commands/Failure.h"

namespace mervaro {

// The error box's text once a command has ended through its failure path: which command
// failed, then the path and the system's reason, one line each. A command that was asked to
// stop says only that.
std::string splitFailureText(const Failure& failure);
std::string joinFailureText(const Failure& failure);

}  // namespace mervaro
