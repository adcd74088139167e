/*
 * Passes a command's window calls through the queue to the window's thread and holds back bar
 * positions, keeping only the latest. That position is posted by the command's next other call, by
 * setBarPosition once kBarInterval has passed, or by a sender thread that begin starts and end
 * stops. One mutex guards the waiting position, the time of the last post and the end flag. begin
 * must come before the other calls and end after them.
 */
#include "window/QueuedWindow.h"

#include <utility>

namespace mervaro {

QueuedWindow::QueuedWindow(CommandWindow& window, WindowQueue& queue)
    : window_(window), queue_(queue) {}

void QueuedWindow::begin() {
    const std::lock_guard lock(mutex_);
    ended_ = false;
    // A zero time point makes the command's first position go out at once.
    lastMove_ = Clock::time_point();
    sender_ = std::thread([this] { sendLater(); });
}

void QueuedWindow::end() {
    std::unique_lock lock(mutex_);
    sendPosition(lock);
    ended_ = true;
    positionWaits_.notify_one();
    lock.unlock();
    // Joined only after unlocking, since sendLater needs the mutex to see ended_ and leave its
    // loop.
    sender_.join();
}

template <typename Call>
void QueuedWindow::forward(Call call) {
    std::unique_lock lock(mutex_);
    sendPosition(lock);
    queue_.post(std::move(call));
}

template <typename Call>
void QueuedWindow::ask(Call call) {
    {
        std::unique_lock lock(mutex_);
        // Released before waiting, so the sender thread is not held behind a box the user has not
        // yet dismissed.
        sendPosition(lock);
    }
    queue_.postAndWait(std::move(call));
}

// The lock is not used here; the parameter only requires the caller to hold the mutex. The
// position is captured by value and then cleared, so each position is posted once.
void QueuedWindow::sendPosition(std::unique_lock<std::mutex>&) {
    if (!position_) return;
    queue_.post([this, bar = position_->first, position = position_->second] {
        window_.setBarPosition(bar, position);
    });
    position_.reset();
    lastMove_ = Clock::now();
}

void QueuedWindow::sendLater() {
    std::unique_lock lock(mutex_);
    // Sleeps until a position arrives, posts it once kBarInterval has passed since lastMove_, or
    // sleeps out the rest of the interval. Any wake-up, spurious or not, rechecks all three.
    while (!ended_) {
        if (!position_)
            positionWaits_.wait(lock);
        else if (Clock::now() - lastMove_ >= kBarInterval)
            sendPosition(lock);
        else
            positionWaits_.wait_until(lock, lastMove_ + kBarInterval);
    }
}

void QueuedWindow::showError(const std::string& text) {
    ask([this, text] { window_.showError(text); });
}

void QueuedWindow::showNotice(const std::string& text) {
    ask([this, text] { window_.showNotice(text); });
}

void QueuedWindow::setControls(const Controls& controls) {
    forward([this, controls] { window_.setControls(controls); });
}

void QueuedWindow::setBarMaximum(Bar bar, std::int64_t maximum) {
    forward([this, bar, maximum] { window_.setBarMaximum(bar, maximum); });
}

void QueuedWindow::setBarPosition(Bar bar, std::int64_t position) {
    std::unique_lock lock(mutex_);
    // Only the first waiting position wakes the sender; later ones replace it. For example,
    // positions set at 0, 30 and 60 ms: the one at 0 goes at once, the one at 30 wakes the sender,
    // and at 100 ms the sender posts the one from 60.
    const bool first = !position_;
    position_ = {bar, position};
    if (Clock::now() - lastMove_ >= kBarInterval)
        sendPosition(lock);
    else if (first)
        positionWaits_.notify_one();
}

void QueuedWindow::clearSource() {
    forward([this] { window_.clearSource(); });
}

}  // namespace mervaro
