/*
 * Checks the pieces of the progress line. Sizes are shown in binary units with one decimal,
 * durations as m:ss or h:mm:ss, and the full line joins done, total, rate and time left.
 */
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

namespace mervaro {
namespace {

// 1024 * 1024 - 1 bytes is 1023.999 KiB, which rounds to 1024.0 KiB and stays in KiB. GiB is the
// largest unit, so 3 TiB shows as 3072.0 GiB.
TEST(ProgressLineTest, SizesInTheUnitPeopleRead) {
    struct Case {
        std::int64_t bytes;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, "0 B"}, Case{1023, "1023 B"}, Case{1024, "1.0 KiB"}, Case{1536, "1.5 KiB"},
          Case{1024 * 1024 - 1, "1024.0 KiB"}, Case{1024 * 1024, "1.0 MiB"},
          Case{std::int64_t{5} << 30, "5.0 GiB"}, Case{std::int64_t{3} << 40, "3072.0 GiB"}})
        EXPECT_EQ(readableSize(c.bytes), c.shown) << c.bytes;
}

// Minutes and seconds are shown below an hour, and hours beyond that with no day unit, so 90000
// seconds is 25:00:00.
TEST(ProgressLineTest, DurationsAsAClockShowsThem) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    for (const Case& c : {Case{0, "0:00"}, Case{7, "0:07"}, Case{750, "12:30"}, Case{3599, "59:59"},
                          Case{3723, "1:02:03"}, Case{90000, "25:00:00"}})
        EXPECT_EQ(readableDuration(c.seconds), c.shown) << c.seconds;
}

TEST(ProgressLineTest, DoneTotalRateAndTimeLeft) {
    constexpr std::int64_t kMiB = 1024 * 1024;
    struct Case {
        std::int64_t done;
        std::optional<std::int64_t> total;
        double seconds;
        const char* shown;
    };
    for (const Case& c : {
             // No rate appears when no time has passed, nor when nothing is done, where the rate
             // would be zero and the time left unbounded. In the last case 10239 MiB left at 1
             // MiB/s is 10239 s, shown as 2:50:39.
             Case{0, 100 * kMiB, 0, "0 B of 100.0 MiB"},
             Case{0, 100 * kMiB, 2, "0 B of 100.0 MiB"},
             Case{25 * kMiB, 100 * kMiB, 0, "25.0 MiB of 100.0 MiB"},
             Case{25 * kMiB, 100 * kMiB, 2, "25.0 MiB of 100.0 MiB, 12.5 MiB/s, 0:06 left"},
             // Time left is rounded up: 70 MiB at 12 MiB/s is 5.8 s, shown as 6.
             Case{30 * kMiB, 100 * kMiB, 2.5, "30.0 MiB of 100.0 MiB, 12.0 MiB/s, 0:06 left"},
             Case{100 * kMiB, 100 * kMiB, 4, "100.0 MiB of 100.0 MiB, 25.0 MiB/s, 0:00 left"},
             Case{3 * kMiB, std::nullopt, 3, "3.0 MiB, 1.0 MiB/s"},
             Case{kMiB, std::int64_t{10} << 30, 1, "1.0 MiB of 10.0 GiB, 1.0 MiB/s, 2:50:39 left"},
         })
        EXPECT_EQ(progressLine(c.done, c.total, c.seconds), c.shown) << c.shown;
}

}  // namespace
}  // namespace mervaro
