#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "window/CommandWindow.h"
#include "window/Desktop.h"
#include "window/DesktopWindow.h"
#include "window/PageFields.h"
#include "window/QueuedWindow.h"
#include "window/WindowQueue.h"

namespace mervaro {

// Runs the split and join commands of a window, one at a time, on a thread of its own, so
// that the window's thread stays free to repaint and to show what the command tells it.
// Every function is called on the window's thread.
class CommandRunner {
public:
    // The window and the desktop around it, used on the window's thread only. wake, from any
    // thread, has the window's thread call deliver() soon; ended is called there once a
    // command has ended and the window takes input again.
    CommandRunner(CommandWindow& window, Desktop& desktop, std::function<void()> wake,
                  std::function<void()> ended);
    // Stops a command that still runs.
    ~CommandRunner();
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    // From a start until ended is called.
    bool running() const { return thread_.joinable(); }
    // Each starts its command on the page's texts, unless one runs already. The page takes
    // no input until the command has ended, so nothing it reads changes under it.
    void startSplit(SplitFields fields);
    void startJoin(JoinFields fields);

    // Makes the calls the command has sent the window so far.
    void deliver() { queue_.deliver(); }

    // The window is closing: the running command is asked to stop and ends at its next safe
    // point, keeping what it wrote; it shows no box any more. Returns once it has ended.
    void stop();

private:
    void start(std::function<void()> command);

    DesktopWindow window_;
    WindowQueue queue_;
    QueuedWindow queued_;
    const std::function<void()> ended_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace mervaro
