/*
 * Hashes a file's first bytes through a SecondReader, in blocks of at most 1 MiB, counting the
 * bytes it got.
 */
#include "engine/checksums/FileDigest.h"

#include <algorithm>
#include <vector>

#include "engine/checksums/SecondReader.h"

namespace mervaro {

namespace {

constexpr std::int64_t kBlock = std::int64_t{1} << 20;

}  // namespace

FileDigest digestFromStart(const BinaryFile& file, std::int64_t length, Sha256* also) {
    SecondReader reader(file);
    Sha256 sha;
    // No larger than length: a length of 0 reads nothing and gives the digest of no bytes.
    std::vector<std::byte> buffer(static_cast<std::size_t>(std::min(kBlock, length)));
    FileDigest found;
    while (found.bytes < length) {
        const auto wanted = static_cast<std::size_t>(std::min(kBlock, length - found.bytes));
        const std::size_t read = reader.readAt(std::span(buffer).first(wanted), found.bytes);
        sha.add(std::span(buffer).first(read));
        if (also != nullptr) also->add(std::span(buffer).first(read));
        found.bytes += static_cast<std::int64_t>(read);
        // A short read means the file ended.
        if (read < wanted) break;
    }
    found.digest = sha.finish();
    return found;
}

}  // namespace mervaro
