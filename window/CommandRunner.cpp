#include "window/CommandRunner.h"

#include <chrono>
#include <utility>

#include "engine/StopRequest.h"
#include "window/WindowCommands.h"

namespace mervaro {

namespace {

// How often a command that was asked to stop is woken from a blocking call: a wake-up that
// comes just before it blocks finds nothing to wake.
constexpr std::chrono::milliseconds kWakeInterval{100};

}  // namespace

CommandRunner::CommandRunner(CommandWindow& window, Desktop& desktop, std::function<void()> wake,
                             std::function<void()> ended)
    : window_(window, desktop),
      queue_(std::move(wake)),
      queued_(window_, queue_),
      ended_(std::move(ended)) {}

CommandRunner::~CommandRunner() { stop(); }

void CommandRunner::startSplit(SplitFields fields) {
    start([this, fields = std::move(fields)] { splitOnWindow(fields, queued_); });
}

void CommandRunner::startJoin(JoinFields fields) {
    start([this, fields = std::move(fields)] { joinOnWindow(fields, queued_); });
}

void CommandRunner::start(std::function<void()> command) {
    if (running()) return;
    window_.begin();
    window_.setControls(controlsAt(Stage::running));
    queue_.open();
    // A request meant for an earlier command is not for this one.
    clearStopRequest();
    done_ = false;
    thread_ = std::thread([this, command = std::move(command)] {
        queued_.begin();
        command();
        queued_.end();
        queue_.post([this] {
            thread_.join();
            window_.end();
            window_.setControls(controlsAt(Stage::idle));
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
    // The call that would have ended it on the window's thread was dropped with the queue.
    window_.end();
}

}  // namespace mervaro
