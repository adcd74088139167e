#pragma once

#include <array>
#include <atomic>

namespace mervaro {

// Where the pending temporary's name is held: plain bytes and a lock-free flag, which a signal
// handler may read.
struct PendingTemporarySlot {
    std::array<char, 4096> path{};
    std::atomic<bool> held = false;
};

extern PendingTemporarySlot pendingTemporary;

}  // namespace mervaro
