#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace mervaro::test {

// Where a test's files live: a disk, and a file system in memory, which keeps holes and
// copies inside the kernel its own way. Both must give the same files and show the same.
struct Place {
    std::string name;
    std::filesystem::path base;  // empty: the system's temporary folder

    friend void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }
};

inline const Place kTemporaryFolder{"TemporaryFolder", {}};
inline const Place kMemory{"Memory", "/dev/shm"};

inline constexpr std::int64_t kMiB = std::int64_t{1} << 20;

}  // namespace mervaro::test
