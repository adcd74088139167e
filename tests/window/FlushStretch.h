#pragma once

#include <cstdint>

#include "engine/copy/DeviceFlush.h"

namespace mervaro::test {

// The steps past the copy that the split's bar gives the flush to the device of bytes bytes:
// as many again where the system writes them out after the copy, none where within it.
inline std::int64_t flushStretch(std::int64_t bytes) {
    return DeviceFlush::afterCopy() ? bytes : 0;
}

}  // namespace mervaro::test
