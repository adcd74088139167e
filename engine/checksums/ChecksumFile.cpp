/*
 * Streams a checksum file into a ChecksumReader a 64 KiB block at a time: each block joins the
 * unfinished tail, every complete line in it goes on without its newline, and only the rest is
 * kept.
 */
#include "engine/checksums/ChecksumFile.h"

#include <vector>

#include "engine/Failure.h"
#include "engine/system/BinaryFile.h"

namespace mervaro {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

Checksums readChecksumFile(const std::string& path) {
    BinaryFile file = BinaryFile::openExisting(path);
    ChecksumReader reader(path);
    std::vector<std::byte> block(kBlock);
    std::string pending;
    std::int64_t lines = 0;
    while (const std::size_t read = file.readBlock(block)) {
        pending.append(reinterpret_cast<const char*>(block.data()), read);
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos;
             start = end + 1) {
            reader.addLine(std::string_view(pending).substr(start, end - start));
            ++lines;
        }
        // After "ab\ncd", start is 3 and "cd" waits for the next block.
        pending.erase(0, start);
        // A line this long is refused as it stands; reading on would only grow it.
        if (pending.size() > kMostChecksumLineLength + 1)
            throw Failure::about(lines + 1, path, Reason::checksumLineTooLong);
    }
    // A last line without a newline is still read.
    if (!pending.empty()) reader.addLine(pending);
    file.close();
    return reader.finish();
}

}  // namespace mervaro
