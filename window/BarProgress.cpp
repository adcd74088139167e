#include "window/BarProgress.h"

#include "window/Messages.h"

namespace mervaro {

void SplitProgress::started(const Work& work) {
    if (work.partLargerThanSource) window_.showNotice(partLargerThanSourceText());
    parts_ = work.items;
    window_.setBarMaximum(Bar::split, work.bytes.value_or(0));
    window_.setControls(controlsAt(Stage::splitting));
}

void SplitProgress::advanced(const Position& position) {
    // Once every part is written the bar drops to 0 with the split's end instead.
    if (position.items < parts_) window_.setBarPosition(Bar::split, position.bytes);
}

void JoinProgress::started(const Work& work) {
    window_.setControls(controlsAt(Stage::joining));
    window_.setBarMaximum(Bar::join, work.items);
    window_.setBarPosition(Bar::join, 0);
}

void JoinProgress::advanced(const Position& position) {
    window_.setBarPosition(Bar::join, position.items - 1);
}

}  // namespace mervaro
