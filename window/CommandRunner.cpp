#include "window/CommandRunner.h"

#include <chrono>
#include <utility>

#include "commands/StopRequest.h"
#include "window/FailureText.h"

namespace mervaro {

namespace {

// How often a command that was asked to stop is woken from a blocking call: a wake-up that
// comes just before it blocks finds nothing to wake.
constexpr std::chrono::milliseconds kWakeInterval{100};

}  // namespace

CommandRunner::CommandRunner(SplitPage& splitPage, JoinPage& joinPage, std::function<void()> wake,
                             std::function<void()> ended)
    : queue_(std::move(wake)), page_(splitPage, joinPage, queue_), ended_(std::move(ended)) {}

CommandRunner::~CommandRunner() { stop(); }

void CommandRunner::startSplit() {
    start([this] {
        if (const auto failure = splitCommand_.run(page_))
            page_.showError(splitFailureText(*failure));
    });
}

void CommandRunner::startJoin() {
    start([this] {
        if (const auto failure = joinCommand_.run(page_))
            page_.showError(joinFailureText(*failure));
    });
}

void CommandRunner::start(std::function<void()> command) {
    if (running()) return;
    page_.takeFields();
    queue_.open();
    // A request meant for an earlier command is not for this one.
    clearStopRequest();
    done_ = false;
    thread_ = std::thread([this, command = std::move(command)] {
        page_.begin();
        command();
        page_.end();
        queue_.post([this] {
            thread_.join();
            ended_();
        });
        const std::lock_guard lock(mutex_);
        done_ = true;
        finished_.notify_all();
    });
}

void CommandRunner::stop() {
    if (!running()) return;
    queue_.close();
    requestStop();
    std::unique_lock lock(mutex_);
    while (!done_) {
        interruptBlockingCall(thread_);
        finished_.wait_for(lock, kWakeInterval);
    }
    lock.unlock();
    thread_.join();
}

}  // namespace mervaro
