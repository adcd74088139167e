#pragma once

#include <cstdint>

namespace mervaro {

// The steps the split's bar gives the flush to the device after the copy of bytes bytes: as
// many as the copy's where the system writes the parts out after the copy, at its pace or
// slower; none where each part goes to the device as it is closed, within the copy's stretch.
std::int64_t splitFlushSteps(std::int64_t bytes);

}  // namespace mervaro
