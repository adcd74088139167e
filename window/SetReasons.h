#pragma once

#include <string>

#include "engine/Failure.h"

namespace mervaro {

// Why a set of parts or its checksum file fails a command, in Russian: the reasons that name
// a part, a line or a checksum. Empty for any other reason.
std::string setReasonText(const Failure& failure);

}  // namespace mervaro
