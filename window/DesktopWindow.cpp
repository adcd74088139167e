#include "window/DesktopWindow.h"

namespace mervaro {

namespace {

// Steps of the button's progress: finer than any button draws.
constexpr std::int64_t kSteps = 1000;

}  // namespace

DesktopWindow::DesktopWindow(CommandWindow& window, Desktop& desktop)
    : window_(window), desktop_(desktop) {}

void DesktopWindow::begin() {
    writing_ = false;
    if (!awake_) desktop_.keepAwake(true);
    awake_ = true;
}

void DesktopWindow::end() {
    writing_ = false;
    clear();
    if (awake_) desktop_.keepAwake(false);
    awake_ = false;
}

void DesktopWindow::clear() {
    if (shown_ != Shown::nothing) desktop_.clearProgress();
    shown_ = Shown::nothing;
    shownSteps_ = -1;
}

void DesktopWindow::askIfInactive() {
    if (!desktop_.windowActive()) desktop_.askForAttention();
}

void DesktopWindow::showError(const std::string& text) {
    desktop_.showError();
    shown_ = Shown::error;
    askIfInactive();
    window_.showError(text);
}

void DesktopWindow::showNotice(const std::string& text) {
    askIfInactive();
    window_.showNotice(text);
}

void DesktopWindow::setControls(const Controls& controls) {
    window_.setControls(controls);
    writing_ = controls == controlsAt(Stage::splitting) || controls == controlsAt(Stage::joining);
    if (!writing_ && shown_ == Shown::progress) clear();
}

void DesktopWindow::setBarMaximum(Bar bar, std::int64_t maximum) {
    window_.setBarMaximum(bar, maximum);
    maximum_ = maximum;
}

void DesktopWindow::setBarPosition(Bar bar, std::int64_t position) {
    window_.setBarPosition(bar, position);
    if (!writing_ || maximum_ <= 0) return;
    // In floating point, as kSteps × position can pass 64 bits for files of terabytes.
    const auto steps = static_cast<std::int64_t>(static_cast<double>(kSteps) *
                                                 static_cast<double>(position) /
                                                 static_cast<double>(maximum_));
    // A bar goes only forward while its command writes; a move back is its page being put at
    // rest, which its controls tell next.
    if (shown_ == Shown::progress && steps <= shownSteps_) return;
    desktop_.showProgress(static_cast<double>(steps) / kSteps);
    shown_ = Shown::progress;
    shownSteps_ = steps;
}

void DesktopWindow::clearSource() { window_.clearSource(); }

}  // namespace mervaro
