#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mervaro {

// A command's progress on standard error, one line redrawn in place at most four times a
// second: the bytes done and the total, the rate and the time left. Shown on a terminal,
// or wherever it is asked for.
class TerminalProgress {
public:
    using Clock = std::chrono::steady_clock;
    using Write = std::function<void(std::string_view)>;
    using Now = std::function<Clock::time_point()>;

    // Writes to standard error, on the steady clock.
    explicit TerminalProgress(bool enabled);
    TerminalProgress(bool enabled, Write write, Now now);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    bool enabled() const { return enabled_; }
    // Starts a run and draws its first line at once, after the label where there is one.
    void start(std::optional<std::int64_t> total, std::string label = {});
    // The bytes done so far. A lower figure than the last ends the run: a page's bar goes
    // back to 0 once its command has ended, whichever way.
    void update(std::int64_t done);
    // Wipes the line, so that what is written next starts on a clean one, and ends the run.
    void end();

private:
    void draw(Clock::time_point now);

    bool enabled_;
    Write write_;
    Now now_;
    bool running_ = false;
    std::optional<std::int64_t> total_;
    std::string label_;
    std::int64_t done_ = 0;
    Clock::time_point started_;
    Clock::time_point drawn_;
    // Characters on the line now, to be blanked by the next line or the wipe.
    std::size_t width_ = 0;
};

}  // namespace mervaro
