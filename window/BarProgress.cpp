#include "window/BarProgress.h"

#include "window/Messages.h"

namespace mervaro {

namespace {

// How far into a stretch of span steps the flush has come, with out of of bytes on the
// device. In floating point, as span × out can pass 64 bits for files of terabytes.
std::int64_t into(std::int64_t span, std::int64_t out, std::int64_t of) {
    if (of <= 0 || out >= of) return span;
    return static_cast<std::int64_t>(static_cast<double>(span) * static_cast<double>(out) /
                                     static_cast<double>(of));
}

}  // namespace

void SplitProgress::started(const Work& work) {
    if (work.partLargerThanSource) window_.showNotice(partLargerThanSourceText());
    parts_ = work.items;
    bytes_ = work.bytes.value_or(0);
    flushSteps_ = work.flushAfterCopy ? bytes_ : 0;
    window_.setBarMaximum(Bar::split, bytes_ + flushSteps_);
    window_.setControls(controlsAt(Stage::splitting));
}

void SplitProgress::advanced(const Position& position) {
    // Once every part is written the flush takes the bar on.
    if (position.items < parts_) window_.setBarPosition(Bar::split, position.bytes);
}

void SplitProgress::flushed(std::int64_t out, std::int64_t of) {
    window_.setBarPosition(Bar::split, bytes_ + into(flushSteps_, out, of));
}

void JoinProgress::started(const Work& work) {
    sources_ = work.items;
    window_.setControls(controlsAt(Stage::joining));
    window_.setBarMaximum(Bar::join, sources_ * kStepsPerSource);
    window_.setBarPosition(Bar::join, 0);
}

void JoinProgress::advanced(const Position& position) {
    window_.setBarPosition(Bar::join, (position.items - 1) * kStepsPerSource);
}

void JoinProgress::flushed(std::int64_t out, std::int64_t of) {
    window_.setBarPosition(Bar::join,
                           (sources_ - 1) * kStepsPerSource + into(kStepsPerSource, out, of));
}

}  // namespace mervaro
