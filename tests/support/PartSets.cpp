/*
 * Test helpers that make part sets on disk. They split a file with checksums, list part names in a
 * file manager's text order, rename a set as a received copy, and flip one bit of a file. Each
 * helper works through real files, using the engine's own naming functions so the names match what
 * split writes.
 */
#include "tests/support/PartSets.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <variant>

#include "engine/SplitCommand.h"
#include "engine/sets/PartName.h"
#include "tests/support/TestFiles.h"

namespace mervaro::test {

namespace {

// Drops every progress report; the helper needs only the outcome.
class Silent final : public Progress {
public:
    void started(const Work&) override {}
    void advanced(const Position&) override {}
};

}  // namespace

void splitWithChecksums(const std::string& source, const std::string& prefix,
                        std::int64_t partSize) {
    SplitRequest request{source, prefix, partSize};
    request.checksums = true;
    Silent progress;
    // Any outcome other than Done becomes a runtime_error naming the source.
    if (!std::holds_alternative<Done>(split(request, progress)))
        throw std::runtime_error("cannot split " + source);
}

std::vector<std::string> inFileManagerOrder(const SetName& set, int count) {
    std::vector<std::string> names;
    for (int number = 1; number <= count; ++number) names.push_back(partName(set, number));
    // std::sort compares the names character by character, so Section10 sorts before Section2.
    std::sort(names.begin(), names.end());
    return names;
}

void receiveAsCopy(const std::string& prefix, int count, std::int64_t copy) {
    const SetName renamed(prefix, copy);
    for (int number = 1; number <= count; ++number)
        std::filesystem::rename(fsPath(partName(prefix, number)),
                                fsPath(partName(renamed, number)));
    // The checksum file is renamed only where the split made one.
    if (std::filesystem::exists(fsPath(checksumFileName(prefix))))
        std::filesystem::rename(fsPath(checksumFileName(prefix)),
                                fsPath(checksumFileName(renamed)));
}

void damageByte(const std::string& path, std::int64_t offset) {
    const std::string bytes = readFile(path);
    // XOR with 0x10 flips a single bit. at() throws std::out_of_range for an offset past the end,
    // before anything is written.
    writeAt(path, offset,
            std::string(1, static_cast<char>(bytes.at(static_cast<std::size_t>(offset)) ^ 0x10)));
}

}  // namespace mervaro::test
