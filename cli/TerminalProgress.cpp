#include "cli/TerminalProgress.h"

#include <string>
#include <utility>

#include "cli/ProgressLine.h"
#include "cli/StandardOutput.h"

namespace mervaro {

namespace {

// Faster than anyone reads, slow enough that a split into millions of parts spends no
// time drawing.
constexpr auto kInterval = std::chrono::milliseconds(250);

}  // namespace

TerminalProgress::TerminalProgress(bool enabled)
    : TerminalProgress(enabled, writeError, [] { return Clock::now(); }) {}

TerminalProgress::TerminalProgress(bool enabled, Write write, Now now)
    : enabled_(enabled), write_(std::move(write)), now_(std::move(now)) {}

TerminalProgress::~TerminalProgress() { end(); }

void TerminalProgress::start(std::optional<std::int64_t> total, std::string label) {
    if (!enabled_) return;
    running_ = true;
    total_ = total;
    label_ = std::move(label);
    done_ = 0;
    started_ = now_();
    draw(started_);
}

void TerminalProgress::update(std::int64_t done) {
    if (!running_) return;
    if (done < done_) {
        end();
        return;
    }
    done_ = done;
    const Clock::time_point now = now_();
    if (now - drawn_ >= kInterval) draw(now);
}

void TerminalProgress::end() {
    running_ = false;
    if (width_ == 0) return;
    // Blanks over the line rather than an escape sequence, which not every Windows console
    // understands.
    std::string blanks(width_ + 2, ' ');
    blanks.front() = '\r';
    blanks.back() = '\r';
    write_(blanks);
    width_ = 0;
}

void TerminalProgress::draw(Clock::time_point now) {
    drawn_ = now;
    const std::chrono::duration<double> elapsed = now - started_;
    std::string line = progressLine(done_, total_, elapsed.count());
    if (!label_.empty()) line.insert(0, label_ + ' ');
    const std::size_t width = line.size();
    if (width < width_) line.append(width_ - width, ' ');
    write_("\r" + line);
    width_ = width;
}

}  // namespace mervaro
