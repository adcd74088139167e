#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mervaro::test {

// Splits source into parts of partSize bytes under prefix, with the checksum file beside them,
// as a user's split with checksums would. Throws std::runtime_error where the split fails.
void splitWithChecksums(const std::string& source, const std::string& prefix,
                        std::int64_t partSize);

// Parts 1 to count of prefix in the order a file manager lists and drops them, sorted as
// text: Section1, Section10, …, Section19, Section2, Section20, Section3, …
std::vector<std::string> inFileManagerOrder(const std::string& prefix, int count);

// Flips one bit of a file's byte at offset, as a bad stick or download would.
void damageByte(const std::string& path, std::int64_t offset);

}  // namespace mervaro::test
