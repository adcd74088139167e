#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/copy/FileStatus.h"
#include "engine/system/BinaryFile.h"

namespace mervaro {

// The one way the commands copy bytes from one open file to another: at explicit offsets
// where a file has them, in turn where it has none (a pipe, a terminal); inside the kernel
// where the system offers that for the pair, through a buffer where it does not; and, where
// the source may hold holes and the target is a regular file, leaving holes as holes, with
// one search for them per source that remembers where the next one lies.
class RangeCopier {
public:
    // A file and the offset its bytes go to or come from: none for where the file stands, as
    // a pipe always does and as standard output does, left where the shell put it.
    struct End {
        BinaryFile& file;
        const FileStatus& status;
        std::optional<std::int64_t> offset;

        bool positioned() const { return status.positioned && offset; }
    };

    RangeCopier();
    ~RangeCopier();
    RangeCopier(const RangeCopier&) = delete;
    RangeCopier& operator=(const RangeCopier&) = delete;

    // Copies up to length bytes and returns how many: fewer only when the source ends first.
    // A target that the copy leaves ending in a hole has its size set to the copy's end. A
    // failure throws, and the target keeps the bytes copied before it.
    std::int64_t copy(const End& from, const End& to, std::int64_t length);

private:
    // What each system's copy keeps from one call to the next: its buffer, and where it
    // looks for holes, what it found of them.
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

}  // namespace mervaro
