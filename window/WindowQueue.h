#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace mervaro {

// Calls made from a command's thread, carried to the window's thread and made there in the
// order they came. The window only says how to wake its thread: it then calls deliver().
class WindowQueue {
public:
    // From any thread: has the window's thread call deliver() soon.
    explicit WindowQueue(std::function<void()> wake);

    // Returns at once; call runs after every call posted before it.
    void post(std::function<void()> call);
    // As post, then returns once call has run on the window's thread, or the queue closed.
    void postAndWait(std::function<void()> call);

    // On the window's thread: makes the calls posted so far.
    void deliver();

    // On the window's thread. Closed, the queue drops what waits and every later call, and
    // nobody waits for a call any longer: the window is going.
    void close();
    void open();

private:
    // Returns the call's number.
    std::uint64_t push(std::function<void()> call);

    const std::function<void()> wake_;
    std::mutex mutex_;
    std::condition_variable ran_;
    // Each call with its number, counted from the first.
    std::deque<std::pair<std::uint64_t, std::function<void()>>> calls_;
    std::uint64_t posted_ = 0;
    // Every call up to this number has been made, or dropped.
    std::uint64_t made_ = 0;
    bool closed_ = false;
};

}  // namespace mervaro
