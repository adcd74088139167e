#include "cli/TerminalProgress.h"

#include <cstdio>

#include "cli/StandardOutput.h"

namespace mervaro {

TerminalProgress::TerminalProgress() : enabled_(standardErrorIsTerminal()) {}

TerminalProgress::~TerminalProgress() { clear(); }

void TerminalProgress::setMaximum(std::int64_t maximum) { maximum_ = maximum; }

void TerminalProgress::setPosition(std::int64_t position) {
    if (!enabled_ || maximum_ <= 0) return;
    const int percent = static_cast<int>(position * 100.0 / static_cast<double>(maximum_));
    // Redraw only when the figure changes: a split can have millions of parts.
    if (percent == percent_) return;
    percent_ = percent;
    shown_ = true;
    char shown[16];
    std::snprintf(shown, sizeof shown, "\r%3d%%", percent);
    writeError(shown);
}

void TerminalProgress::clear() {
    if (!shown_) return;
    // Blanks over the figure rather than an escape sequence, which not every Windows
    // console understands.
    writeError("\r    \r");
    shown_ = false;
    percent_ = -1;
}

}  // namespace mervaro
