#include "cli/TerminalProgress.h"

#include <cstdio>

#include <unistd.h>

namespace mervaro {

TerminalProgress::TerminalProgress() : enabled_(::isatty(STDERR_FILENO) == 1) {}

TerminalProgress::~TerminalProgress() { clear(); }

void TerminalProgress::setMaximum(std::int64_t maximum) { maximum_ = maximum; }

void TerminalProgress::setPosition(std::int64_t position) {
    if (!enabled_ || maximum_ <= 0) return;
    const int percent = static_cast<int>(position * 100.0 / static_cast<double>(maximum_));
    // Redraw only when the figure changes: a split can have millions of parts.
    if (percent == percent_) return;
    percent_ = percent;
    shown_ = true;
    std::fprintf(stderr, "\r%3d%%", percent);
    std::fflush(stderr);
}

void TerminalProgress::clear() {
    if (!shown_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown_ = false;
    percent_ = -1;
}

}  // namespace mervaro
