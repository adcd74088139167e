#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "commands/JoinPage.h"
#include "commands/SplitPage.h"
#include "window/WindowQueue.h"

namespace mervaro {

// The window's split and join pages as a command on the runner's thread uses them. The
// fields and the list take no input while a command runs, so their texts are taken once, as
// it starts. Every other call goes to the window's pages through the queue, in the order the
// command made it, and the command goes on at once; only a box holds it until it is
// dismissed. The bars move at most once every kBarInterval: a bar redrawn for each of many
// small parts would slow the split, and nobody sees more. The last position always comes
// before the page's next call, and within kBarInterval when the command has nothing else
// to say.
class CommandPage final : public SplitPage, public JoinPage {
public:
    static constexpr std::chrono::milliseconds kBarInterval{50};

    CommandPage(SplitPage& splitPage, JoinPage& joinPage, WindowQueue& queue);

    // On the window's thread, before the command starts.
    void takeFields();
    // On the command's thread, around the command.
    void begin();
    void end();

    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;

    std::string sourceText() const override { return source_; }
    std::string folderText() const override { return folder_; }
    std::string partSizeText() const override { return partSize_; }
    void clearSourceText() override;
    void setSplitProgressMaximum(std::int64_t maximum) override;
    void setSplitProgressPosition(std::int64_t position) override;
    void setSplitStartEnabled(bool enabled) override;

    std::string destinationText() const override { return destination_; }
    int sourceCount() const override { return static_cast<int>(sources_.size()); }
    std::string sourceAt(int index) const override;
    void setJoinProgressMaximum(std::int64_t maximum) override;
    void setJoinProgressPosition(std::int64_t position) override;
    void setJoinStartEnabled(bool enabled) override;

private:
    using Clock = std::chrono::steady_clock;

    // A call that is not a bar's position: the position waiting goes first.
    template <typename Call>
    void forward(Call call);
    // A box: the position waiting goes first, and the command waits until it is dismissed.
    template <typename Call>
    void ask(Call call);
    void moveBar(std::optional<std::int64_t>& waiting, std::int64_t position);
    void sendPositions(std::unique_lock<std::mutex>& lock);
    void sendLater();

    SplitPage& splitPage_;
    JoinPage& joinPage_;
    WindowQueue& queue_;

    std::string source_;
    std::string folder_;
    std::string partSize_;
    std::string destination_;
    std::vector<std::string> sources_;

    std::mutex mutex_;
    std::condition_variable positionWaits_;
    std::optional<std::int64_t> splitPosition_;
    std::optional<std::int64_t> joinPosition_;
    Clock::time_point lastMove_;
    bool ended_ = false;
    // Sends a position that waits once its interval is up, while the command works on.
    std::thread sender_;
};

}  // namespace mervaro
