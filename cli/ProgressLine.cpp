/*
 * Formats a progress line: sizes scaled to B, KiB, MiB or GiB with one decimal, and durations as
 * m:ss or h:mm:ss. progressLine puts the bytes done and the total first, then the rate as done
 * over elapsed seconds, then the time left as the remaining bytes over that rate, rounded up.
 */
#include "cli/ProgressLine.h"

#include <cmath>
#include <cstdio>

namespace mervaro {

std::string readableSize(std::int64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " B";
    const char* units[] = {"KiB", "MiB", "GiB"};
    double size = static_cast<double>(bytes) / 1024;
    int unit = 0;
    // Past GiB the figure grows rather than the unit; a terabyte disk reads "931.5 GiB".
    while (size >= 1024 && unit < 2) {
        size /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", size, units[unit]);
    return text;
}

std::string readableDuration(std::int64_t seconds) {
    char text[32];
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds / 60),
                      static_cast<int>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                      static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

std::string progressLine(std::int64_t done, std::optional<std::int64_t> total, double seconds) {
    std::string line = readableSize(done);
    if (total) line += " of " + readableSize(*total);
    // With no time passed or nothing done, the rate would divide by zero or be zero, so the line
    // stops at the sizes.
    if (seconds <= 0 || done <= 0) return line;
    const double rate = static_cast<double>(done) / seconds;
    line += ", " + readableSize(static_cast<std::int64_t>(rate)) + "/s";
    // Take 10 MiB of 30 MiB after 5 s: that is 2 MiB/s with 20 MiB to go, so 10 s and "0:10 left".
    // A total already passed gives no time left.
    if (total && *total >= done)
        line += ", " +
                readableDuration(static_cast<std::int64_t>(
                    std::ceil(static_cast<double>(*total - done) / rate))) +
                " left";
    return line;
}

}  // namespace mervaro
