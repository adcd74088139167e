#pragma once

#include <string>

#include "cli/TerminalProgress.h"
#include "engine/Progress.h"

namespace mervaro {

// What the command line says besides the reasons it gives on failure.
struct Display {
    bool notices = true;
    bool progress = false;
};

// A command's progress and notices on standard error, so that standard output carries data
// alone: the progress line in bytes, wiped before anything else is written; for --sync, a
// second run of it for the bytes on the device.
class TerminalReport : public Progress {
public:
    explicit TerminalReport(const Display& display);

    void started(const Work& work) override;
    void advanced(const Position& position) override;
    void flushed(std::int64_t out, std::int64_t of) override;

    void notice(const std::string& text);
    // Says why the command failed, or which input it lacks, whatever -q asks.
    void error(const std::string& text);

private:
    TerminalProgress progress_;
    bool notices_;
    bool flushing_ = false;
};

}  // namespace mervaro
