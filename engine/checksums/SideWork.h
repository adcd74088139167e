#pragma once

#include <cstdint>
#include <memory>

#include "engine/checksums/SecondReader.h"

namespace mervaro {

// Work done on a thread beside a copy, over the stretches just copied, read again while they
// are still in the system's cache: a piece is the stretches added between two ends.
class SideWork {
public:
    virtual ~SideWork() = default;
    // Waits while the work is far behind the copy; throws the failure it met, if any.
    virtual void add(std::shared_ptr<SecondReader> file, std::int64_t offset,
                     std::int64_t length) = 0;
    virtual void endPiece() = 0;
};

}  // namespace mervaro
