#include "cli/PartSize.h"

#include <gtest/gtest.h>

namespace mervaro {
namespace {

TEST(PartSizeTest, SuffixesCountBinaryMultiplesOfAKilobyte) {
    struct Case {
        const char* typed;
        const char* kilobytes;
    };
    for (const Case& c : {
             Case{"512K", "512"},
             Case{"512k", "512"},
             Case{"4M", "4096"},
             Case{"4m", "4096"},
             Case{"1G", "1048576"},
             Case{"0K", "0"},
             // A plain number is kilobytes already, in whatever form the split reads.
             Case{"64", "64"},
             Case{"  64", "  64"},
             Case{"$40", "$40"},
             Case{"-4M", "-4M"},
             Case{" 4M", " 4M"},
             Case{"4 M", "4 M"},
             Case{"1.5M", "1.5M"},
             Case{"M", "M"},
             Case{"4MB", "4MB"},
             Case{"4T", "4T"},
             // The split counts kilobytes up to 2^31 - 1.
             Case{"2047G", "2146435072"},
             Case{"2048G", "2048G"},
             Case{"99999999999999999999G", "99999999999999999999G"},
         })
        EXPECT_EQ(partSizeInKilobytes(c.typed), c.kilobytes) << c.typed;
}

TEST(PartSizeTest, ReadsTheSizeOnceIntoBytesOrSaysWhyItCannot) {
    struct Case {
        const char* typed;
        std::int64_t bytes;
        const char* kilobytes;
    };
    for (const Case& c : {
             Case{"64", 64 * 1024, "64"},
             Case{"  64", 64 * 1024, "  64"},
             Case{"+1", 1024, "+1"},
             Case{"$40", 64 * 1024, "$40"},
             Case{"0x40", 64 * 1024, "0x40"},
             Case{"4M", 4096 * 1024, "4096"},
             Case{"2047G", std::int64_t{2146435072} * 1024, "2146435072"},
             Case{"2147483647", std::int64_t{2147483647} * 1024, "2147483647"},
         }) {
        const std::variant<PartSize, PartSizeFault> read = readPartSize(c.typed);
        ASSERT_TRUE(std::holds_alternative<PartSize>(read)) << c.typed;
        EXPECT_EQ(std::get<PartSize>(read).bytes, c.bytes) << c.typed;
        EXPECT_EQ(std::get<PartSize>(read).kilobytes, c.kilobytes) << c.typed;
    }

    struct Fault {
        const char* typed;
        PartSizeFault fault;
    };
    for (const Fault& c : {
             Fault{"", PartSizeFault::notANumber},
             Fault{"4T", PartSizeFault::notANumber},
             Fault{"-4M", PartSizeFault::notANumber},
             Fault{"4 M", PartSizeFault::notANumber},
             Fault{"64 ", PartSizeFault::notANumber},
             Fault{"0x", PartSizeFault::notANumber},
             Fault{"0", PartSizeFault::tooSmall},
             Fault{"0K", PartSizeFault::tooSmall},
             Fault{"-1", PartSizeFault::tooSmall},
             Fault{"-2147483648", PartSizeFault::tooSmall},
             Fault{"-2147483649", PartSizeFault::tooSmall},
             Fault{"2147483648", PartSizeFault::tooLarge},
             Fault{"$80000000", PartSizeFault::tooLarge},
             Fault{"2048G", PartSizeFault::tooLarge},
             Fault{"2097152M", PartSizeFault::tooLarge},
             Fault{"99999999999999999999G", PartSizeFault::tooLarge},
         }) {
        const std::variant<PartSize, PartSizeFault> read = readPartSize(c.typed);
        ASSERT_TRUE(std::holds_alternative<PartSizeFault>(read)) << c.typed;
        EXPECT_EQ(std::get<PartSizeFault>(read), c.fault) << c.typed;
    }
}

}  // namespace
}  // namespace mervaro
