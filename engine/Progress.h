#pragma once

#include <cstdint>
#include <optional>

namespace mervaro {

// The work a command has found, before it writes anything.
struct Work {
    // Bytes it will copy; nothing where a join has a source whose size is not known
    // beforehand (a pipe).
    std::optional<std::int64_t> bytes;
    // Parts it will write, or sources it will join.
    std::int64_t items = 0;
    // A split whose part size is larger than its source: the whole source becomes part 1.
    bool partLargerThanSource = false;
    // A request that asked for the device whose bytes go there after the copy, as flushed()
    // tells; without, each file goes there as it is closed, within the copy.
    bool flushAfterCopy = false;
};

// How far a command has come.
struct Position {
    std::int64_t bytes = 0;
    // Parts or sources finished.
    std::int64_t items = 0;
};

// What a command says as it goes, called on the command's thread. A front-end that wants to
// ask the user something before any part is written does so in started(), which the command
// waits for.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void started(const Work& work) = 0;
    // As each part or source is begun, as a split's part fills (every few mebibytes), and once
    // every one is finished.
    virtual void advanced(const Position& position) = 0;
    // Only for a request that asked for the device, after the last advanced(): how many of the
    // bytes the command wrote are on the device, from 0 up to all of them, told again as
    // the count grows and once more, with all of them, before the command reports done. A
    // front-end shows it in its bar's last stretch, so that the bar moves while the disk writes.
    virtual void flushed(std::int64_t /*out*/, std::int64_t /*of*/) {}
};

}  // namespace mervaro
