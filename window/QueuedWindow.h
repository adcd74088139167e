#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "window/CommandWindow.h"
#include "window/WindowQueue.h"

namespace mervaro {

// The window as a command on the runner's thread shows things in it. Every call goes to the
// window through the queue, in the order the command made it, and the command goes on at
// once; only a box holds it until it is dismissed. The bars move at most once every
// kBarInterval: a bar redrawn for each of many small parts would slow the split, nobody sees
// more, and each move may go out to the desktop as a signal every dock listening receives.
// The last position always comes before the window's next call, and within
// kBarInterval when the command has nothing else to show.
class QueuedWindow final : public CommandWindow {
public:
    static constexpr std::chrono::milliseconds kBarInterval{100};

    QueuedWindow(CommandWindow& window, WindowQueue& queue);

    // On the command's thread, around the command.
    void begin();
    void end();

    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;
    void setControls(const Controls& controls) override;
    void setBarMaximum(Bar bar, std::int64_t maximum) override;
    void setBarPosition(Bar bar, std::int64_t position) override;
    void clearSource() override;

private:
    using Clock = std::chrono::steady_clock;

    // A call that is not a bar's position: the position waiting goes first.
    template <typename Call>
    void forward(Call call);
    // A box: the position waiting goes first, and the command waits until it is dismissed.
    template <typename Call>
    void ask(Call call);
    void sendPosition(std::unique_lock<std::mutex>& lock);
    void sendLater();

    CommandWindow& window_;
    WindowQueue& queue_;

    std::mutex mutex_;
    std::condition_variable positionWaits_;
    // One command, so one bar, moves at a time.
    std::optional<std::pair<Bar, std::int64_t>> position_;
    Clock::time_point lastMove_;
    bool ended_ = false;
    // Sends a position that waits once its interval is up, while the command works on.
    std::thread sender_;
};

}  // namespace mervaro
