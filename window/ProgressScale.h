#pragma once

#include <cstdint>

namespace mervaro {

// Maps a 64-bit progress range onto a progress bar's int range. Ranges that fit are
// kept as they are; larger ones are divided down so the bar's proportions stay true.
class ProgressScale {
public:
    void setMaximum(std::int64_t maximum);

    // The bar's maximum: never 0, since a bar with an empty range shows a busy
    // animation instead of an empty bar.
    int barMaximum() const;
    int barValue(std::int64_t position) const;

private:
    std::int64_t maximum_ = 0;
    std::int64_t divisor_ = 1;
};

}  // namespace mervaro
