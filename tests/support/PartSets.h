#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sets/PartName.h"

namespace mervaro::test {

// Splits source into parts of partSize bytes under prefix, with the checksum file beside them,
// as a user's split with checksums would. Throws std::runtime_error where the split fails.
void splitWithChecksums(const std::string& source, const std::string& prefix,
                        std::int64_t partSize);

// Parts 1 to count of set in the order a file manager lists and drops them, sorted as text:
// Section1, Section10, …, Section19, Section2, Section20, Section3, …
std::vector<std::string> inFileManagerOrder(const SetName& set, int count);

// Renames parts 1 to count of prefix, and its checksum file where there is one, as a browser
// names a second set received beside the first: "Section1 (copy).mvr", "Section (copy).sha256".
void receiveAsCopy(const std::string& prefix, int count, std::int64_t copy);

// Flips one bit of a file's byte at offset, as a bad stick or download would.
void damageByte(const std::string& path, std::int64_t offset);

}  // namespace mervaro::test
