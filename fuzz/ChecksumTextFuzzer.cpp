// Feeds any text to the checksum file's reading. What it accepts must be what the split could
// have written: at least two lines, each name a plain name, and writing the lines out again
// must give a text that reads back to the same lines. What it refuses, it refuses by a
// Failure naming a line within the text.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/Failure.h"
#include "engine/checksums/ChecksumText.h"
#include "engine/text/PathParts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    mervaro::Checksums read;
    try {
        read = mervaro::readChecksumText(text, "f");
    } catch (const mervaro::Failure& failure) {
        const auto lines = static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n'));
        if (failure.item < 0 || failure.item > lines + 1) std::abort();
        return 0;
    }
    if (read.parts.empty() || (read.whole && !mervaro::isPlainName(read.whole->name))) std::abort();
    for (const mervaro::ChecksumLine& line : read.parts)
        if (!mervaro::isPlainName(line.name)) std::abort();
    if (mervaro::readChecksumText(mervaro::checksumText(read), "f") != read) std::abort();
    return 0;
}
