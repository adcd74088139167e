#pragma once

#include "engine/Progress.h"
#include "window/CommandWindow.h"

namespace mervaro {

// The bars of a window's commands, which ask for the device: the copy fills a bar's first
// stretch and putting the written bytes on the device its last, so that the bar keeps moving
// while the disk writes what the copy left in memory.

// The split's progress on its page: the bar counts the source's bytes copied, then the flush's
// steps. While copying it stands at the bytes of the parts written before the one being
// written. A part larger than the source is told before any part is written; the split
// waits for the notice to be dismissed.
class SplitProgress final : public Progress {
public:
    explicit SplitProgress(CommandWindow& window) : window_(window) {}

    void started(const Work& work) override;
    void advanced(const Position& position) override;
    void flushed(std::int64_t out, std::int64_t of) override;

private:
    CommandWindow& window_;
    std::int64_t parts_ = 0;
    std::int64_t bytes_ = 0;
    std::int64_t flushSteps_ = 0;
};

// The join's progress on its page: the bar counts sources and stands at the index of the last
// one finished; the last source's stretch is the flush's, so that the bar is full once the
// joined file is on the device.
class JoinProgress final : public Progress {
public:
    // Steps of the bar for each source, so that the flush moves it smoothly.
    static constexpr std::int64_t kStepsPerSource = 1000;

    explicit JoinProgress(CommandWindow& window) : window_(window) {}

    void started(const Work& work) override;
    void advanced(const Position& position) override;
    void flushed(std::int64_t out, std::int64_t of) override;

private:
    CommandWindow& window_;
    std::int64_t sources_ = 0;
};

}  // namespace mervaro
