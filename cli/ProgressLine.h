#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mervaro {

// A count of bytes as people read it: "512 B", "1.5 KiB", "20.0 MiB", "3.2 GiB".
std::string readableSize(std::int64_t bytes);

// Seconds as a clock shows them: "0:07", "12:30", "1:02:03".
std::string readableDuration(std::int64_t seconds);

// One line of progress, as dd's status=progress gives it: the bytes done and the total,
// when it is known; then, once time has passed, the rate and the time left.
std::string progressLine(std::int64_t done, std::optional<std::int64_t> total, double seconds);

}  // namespace mervaro
