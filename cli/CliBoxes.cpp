/*
 * Each message first ends the progress display, then goes to standard error; only showError
 * records that the error box was shown.
 */
#include "cli/CliBoxes.h"

#include "cli/StandardOutput.h"

namespace mervaro {

CliBoxes::CliBoxes(const Display& display)
    : progress_(display.progress), notices_(display.notices) {}

void CliBoxes::showError(const std::string& text) {
    progress_.end();
    writeError(text + "\n");
    errorShown_ = true;
}

// Notices turned off in Display are dropped, but the progress display still ends.
void CliBoxes::showNotice(const std::string& text) {
    progress_.end();
    if (notices_) writeError(text + "\n");
}

void CliBoxes::report(const std::string& reason) {
    progress_.end();
    writeError("mervaro-cli: " + reason + "\n");
}

}  // namespace mervaro
