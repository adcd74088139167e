#include "window/WindowQueue.h"

#include <algorithm>
#include <utility>

namespace mervaro {

WindowQueue::WindowQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

std::uint64_t WindowQueue::push(std::function<void()> call) {
    std::unique_lock lock(mutex_);
    if (closed_) return 0;
    const bool first = calls_.empty();
    const std::uint64_t number = ++posted_;
    calls_.emplace_back(number, std::move(call));
    lock.unlock();
    // One wake-up serves every call that comes before the window's thread gets to them.
    if (first) wake_();
    return number;
}

void WindowQueue::post(std::function<void()> call) { push(std::move(call)); }

void WindowQueue::postAndWait(std::function<void()> call) {
    const std::uint64_t number = push(std::move(call));
    std::unique_lock lock(mutex_);
    ran_.wait(lock, [&] { return closed_ || made_ >= number; });
}

void WindowQueue::deliver() {
    // One at a time: a box runs a loop of its own, in which the next wake-up may come.
    for (;;) {
        std::unique_lock lock(mutex_);
        if (calls_.empty()) return;
        auto [number, call] = std::move(calls_.front());
        calls_.pop_front();
        lock.unlock();
        call();
        lock.lock();
        made_ = std::max(made_, number);
        ran_.notify_all();
    }
}

void WindowQueue::close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    calls_.clear();
    made_ = posted_;
    ran_.notify_all();
}

void WindowQueue::open() {
    const std::lock_guard lock(mutex_);
    closed_ = false;
}

}  // namespace mervaro
