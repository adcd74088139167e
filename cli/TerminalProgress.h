#pragma once

#include <cstdint>

namespace mervaro {

// A percentage on the terminal's standard error, redrawn in place; nothing at all when
// standard error is not a terminal, so redirected output stays clean.
class TerminalProgress {
public:
    TerminalProgress();
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void setMaximum(std::int64_t maximum);
    std::int64_t maximum() const { return maximum_; }
    void setPosition(std::int64_t position);
    // Wipes the line, so that what is printed next starts on a clean one.
    void clear();

private:
    bool enabled_;
    bool shown_ = false;
    int percent_ = -1;
    std::int64_t maximum_ = 0;
};

}  // namespace mervaro
