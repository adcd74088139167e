#pragma once

#include <chrono>
#include <thread>

namespace mervaro::test {

// Waits until the condition holds, looking again every millisecond, for at most a minute: a
// test waits for what it needs to have happened, not for a time that is long enough only on
// an idle machine. Whether the condition came to hold.
template <typename Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace mervaro::test
