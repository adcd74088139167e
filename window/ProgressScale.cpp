/*
 * Scales a 64-bit progress range onto a bar's int range by one divisor, chosen when the maximum is
 * set.
 */
#include "window/ProgressScale.h"

#include <algorithm>
#include <limits>

namespace mervaro {

namespace {

constexpr std::int64_t barLimit = std::numeric_limits<int>::max();

}  // namespace

void ProgressScale::setMaximum(std::int64_t maximum) {
    maximum_ = maximum;
    // For example, a maximum of 5,000,000,000 gives 5,000,000,000 / 2,147,483,647 + 1 = 3, so the
    // bar's maximum is 1,666,666,666.
    divisor_ = maximum <= barLimit ? 1 : maximum / barLimit + 1;
}

int ProgressScale::barMaximum() const {
    return static_cast<int>(std::max<std::int64_t>(maximum_ / divisor_, 1));
}

int ProgressScale::barValue(std::int64_t position) const {
    // Clamped, so a position past the maximum or below zero still draws a full or empty bar.
    return static_cast<int>(std::clamp<std::int64_t>(position / divisor_, 0, barMaximum()));
}

}  // namespace mervaro
