/*
 * Stands between a command's thread and the window's split and join pages. Field texts are copied
 * once by takeFields, and every other call is posted to queue_, boxes through postAndWait. Bar
 * positions are parked under mutex_ instead. sendPositions posts whatever is parked before each
 * other call, which keeps the order, and the sender_ thread started by begin posts a parked
 * position once kBarInterval has passed.
 */
#include "window/CommandPage.h"

#include <utility>

namespace mervaro {

CommandPage::CommandPage(SplitPage& splitPage, JoinPage& joinPage, WindowQueue& queue)
    : splitPage_(splitPage), joinPage_(joinPage), queue_(queue) {}

void CommandPage::takeFields() {
    source_ = splitPage_.sourceText();
    folder_ = splitPage_.folderText();
    partSize_ = splitPage_.partSizeText();
    destination_ = joinPage_.destinationText();
    // Cleared first, so a second takeFields does not append to the previous command's list.
    sources_.clear();
    for (int index = 0; index < joinPage_.sourceCount(); ++index)
        sources_.push_back(joinPage_.sourceAt(index));
}

void CommandPage::begin() {
    const std::lock_guard lock(mutex_);
    ended_ = false;
    // An epoch stamp makes the first position after begin older than kBarInterval, so it is posted
    // at once.
    lastMove_ = Clock::time_point();
    sender_ = std::thread([this] { sendLater(); });
}

void CommandPage::end() {
    std::unique_lock lock(mutex_);
    // Posted before ended_ is set, so the last parked position reaches the page even though the
    // sender stops.
    sendPositions(lock);
    ended_ = true;
    positionWaits_.notify_one();
    // Unlocked before join, because the sender must take mutex_ to see ended_ and leave its loop.
    lock.unlock();
    sender_.join();
}

template <typename Call>
void CommandPage::forward(Call call) {
    std::unique_lock lock(mutex_);
    sendPositions(lock);
    queue_.post(std::move(call));
}

void CommandPage::moveBar(std::optional<std::int64_t>& waiting, std::int64_t position) {
    std::unique_lock lock(mutex_);
    // With nothing parked, the sender may be in its untimed wait and must be woken to time this
    // position.
    const bool first = !splitPosition_ && !joinPosition_;
    // A newer position replaces a parked one, so only the latest reaches the page.
    waiting = position;
    // For example, a position 20 ms after the last post is parked, and the sender posts it at the
    // 50 ms mark unless another call flushes it sooner.
    if (Clock::now() - lastMove_ >= kBarInterval)
        sendPositions(lock);
    else if (first)
        positionWaits_.notify_one();
}

// The lock argument is unused; it stands for mutex_ being held by the caller.
void CommandPage::sendPositions(std::unique_lock<std::mutex>&) {
    if (!splitPosition_ && !joinPosition_) return;
    if (splitPosition_)
        queue_.post(
            [this, position = *splitPosition_] { splitPage_.setSplitProgressPosition(position); });
    if (joinPosition_)
        queue_.post(
            [this, position = *joinPosition_] { joinPage_.setJoinProgressPosition(position); });
    splitPosition_.reset();
    joinPosition_.reset();
    lastMove_ = Clock::now();
}

void CommandPage::sendLater() {
    std::unique_lock lock(mutex_);
    while (!ended_) {
        if (splitPosition_ || joinPosition_) {
            if (Clock::now() - lastMove_ >= kBarInterval)
                sendPositions(lock);
            else
                positionWaits_.wait_until(lock, lastMove_ + kBarInterval);
        } else {
            positionWaits_.wait(lock);
        }
    }
}

template <typename Call>
void CommandPage::ask(Call call) {
    {
        std::unique_lock lock(mutex_);
        // The scope releases mutex_ before postAndWait, so the sender is not held up while the box
        // is open.
        sendPositions(lock);
    }
    queue_.postAndWait(std::move(call));
}

void CommandPage::showError(const std::string& text) {
    ask([this, text] { splitPage_.showError(text); });
}

void CommandPage::showNotice(const std::string& text) {
    ask([this, text] { splitPage_.showNotice(text); });
}

void CommandPage::clearSourceText() {
    // Emptied here as well, so a later sourceText returns the empty text the page will show.
    source_.clear();
    forward([this] { splitPage_.clearSourceText(); });
}

void CommandPage::setSplitProgressMaximum(std::int64_t maximum) {
    forward([this, maximum] { splitPage_.setSplitProgressMaximum(maximum); });
}

void CommandPage::setSplitProgressPosition(std::int64_t position) {
    moveBar(splitPosition_, position);
}

void CommandPage::setSplitStartEnabled(bool enabled) {
    forward([this, enabled] { splitPage_.setSplitStartEnabled(enabled); });
}

std::string CommandPage::sourceAt(int index) const {
    // at throws std::out_of_range for any index outside the list takeFields copied; a negative one
    // turns into a huge size_t.
    return sources_.at(static_cast<std::size_t>(index));
}

void CommandPage::setJoinProgressMaximum(std::int64_t maximum) {
    forward([this, maximum] { joinPage_.setJoinProgressMaximum(maximum); });
}

void CommandPage::setJoinProgressPosition(std::int64_t position) {
    moveBar(joinPosition_, position);
}

void CommandPage::setJoinStartEnabled(bool enabled) {
    forward([this, enabled] { joinPage_.setJoinStartEnabled(enabled); });
}

}  // namespace mervaro
