/*
 * Forwards the engine's progress to one TerminalProgress line, and wipes that line before any
 * notice or error so the text starts on a clean line; error writes even when notices are off.
 */
#include "cli/TerminalReport.h"

#include "cli/OutcomeWords.h"
#include "cli/StandardOutput.h"
#include "cli/Translation.h"

namespace mervaro {

TerminalReport::TerminalReport(const Display& display)
    : progress_(display.progress), notices_(display.notices) {}

void TerminalReport::started(const Work& work) {
    if (work.partLargerThanSource) notice(partLargerThanSourceNotice());
    progress_.start(work.bytes);
}

void TerminalReport::advanced(const Position& position) { progress_.update(position.bytes); }

void TerminalReport::flushed(std::int64_t out, std::int64_t of) {
    // Only the first flush call starts the labelled device run; later ones just update it.
    if (!flushing_) progress_.start(of, translated("on the device:"));
    flushing_ = true;
    progress_.update(out);
}

void TerminalReport::notice(const std::string& text) {
    progress_.end();
    if (notices_) writeError(text + "\n");
}

void TerminalReport::error(const std::string& text) {
    progress_.end();
    writeError(text + "\n");
}

}  // namespace mervaro
