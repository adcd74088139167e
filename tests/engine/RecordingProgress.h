#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Outcome.h"
#include "engine/Progress.h"

namespace mervaro::test {

// What a command said as it went, in order: "started 3000/3" (bytes/items, "?" for bytes
// not known, " larger" for a part larger than its source), "at 1024/1" (bytes/items) and
// "flushed 512/1024" (bytes on the device/bytes written).
class RecordingProgress : public Progress {
public:
    using Log = std::vector<std::string>;

    Log log;
    // Called after each advance is logged, to act on the files while the command runs.
    std::function<void(const Position& position)> onAdvanced;
    // Called after each report of the flush is logged.
    std::function<void(std::int64_t out)> onFlushed;

    void started(const Work& work) override;
    void advanced(const Position& position) override;
    void flushed(std::int64_t out, std::int64_t of) override;

    bool wasStarted() const { return !log.empty() && log.front().starts_with("started"); }
};

// A part size as a window reads it from its field: kilobytes, in bytes; nothing for a text
// that is no number.
std::optional<std::int64_t> partSizeOf(const std::string& kilobytesText);

// The outcome as text, for a failing check to show, e.g. "done 4/196613",
// "input missing 1", "failure create '/tmp/x' reason 8 code 0 detail ''".
std::string describe(const Outcome& outcome);

// Checks that the outcome is a command done with count parts (or sources) and bytes.
void expectDone(const Outcome& outcome, std::int64_t count, std::int64_t bytes);

// The outcome's failure; a test failure, and an empty Failure, where it is none.
Failure failureOf(const Outcome& outcome);

}  // namespace mervaro::test
