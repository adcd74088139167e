#pragma once

#include "commands/Progress.h"
#include "window/CommandWindow.h"

namespace mervaro {

// The split's progress on its page: the bar counts the bytes of the parts written before the
// one being written, so it never shows its maximum. A part larger than the source is told
// before any part is written; the split waits for the notice to be dismissed.
class SplitProgress final : public Progress {
public:
    explicit SplitProgress(CommandWindow& window) : window_(window) {}

    void started(const Work& work) override;
    void advanced(const Position& position) override;

private:
    CommandWindow& window_;
    std::int64_t parts_ = 0;
};

// The join's progress on its page: the bar counts sources and stands at the index of the last
// one finished.
class JoinProgress final : public Progress {
public:
    explicit JoinProgress(CommandWindow& window) : window_(window) {}

    void started(const Work& work) override;
    void advanced(const Position& position) override;

private:
    CommandWindow& window_;
};

}  // namespace mervaro
