#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "commands/JoinCommand.h"
#include "commands/JoinPage.h"
#include "commands/SplitCommand.h"
#include "commands/SplitPage.h"
#include "window/CommandPage.h"
#include "window/WindowQueue.h"

namespace mervaro {

// Runs the split and join commands of a window, one at a time, on a thread of its own, so
// that the window's thread stays free to repaint and to show what the command tells it. A
// command that fails puts its page back at rest and then says why in the error box. Every
// function is called on the window's thread.
class CommandRunner {
public:
    // The window's pages, used on its thread only. wake, from any thread, has the window's
    // thread call deliver() soon; ended is called there once a command has ended.
    CommandRunner(SplitPage& splitPage, JoinPage& joinPage, std::function<void()> wake,
                  std::function<void()> ended);
    // Stops a command that still runs.
    ~CommandRunner();
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    // From a start until ended is called.
    bool running() const { return thread_.joinable(); }
    // Each takes the fields as they stand and starts its command, unless one runs already.
    void startSplit();
    void startJoin();

    // Makes the calls the command has sent the window so far.
    void deliver() { queue_.deliver(); }

    // The window is closing: the running command is asked to stop and ends at its next safe
    // point, keeping what it wrote; it shows no box any more. Returns once it has ended.
    void stop();

private:
    void start(std::function<void()> command);

    WindowQueue queue_;
    CommandPage page_;
    const std::function<void()> ended_;
    SplitCommand splitCommand_;
    JoinCommand joinCommand_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace mervaro
