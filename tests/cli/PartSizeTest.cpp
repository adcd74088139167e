/*
 * Checks readPartSize and readPartCount. readPartSize turns typed text into a part size in bytes,
 * plus the kilobytes a notice shows, or into one of three faults. A plain number is read as
 * kilobytes: in decimal (leading zeros included), after '$', or after '0x' in hexadecimal.
 * Suffixes follow GNU split's binary and decimal units, and a named size gives its bytes with no
 * kilobyte figure. readPartCount accepts only whole numbers from one.
 */
#include "cli/PartSize.h"

#include <gtest/gtest.h>

namespace mervaro {
namespace {

TEST(PartSizeTest, ReadsTheSizeOnceIntoBytesOrSaysWhyItCannot) {
    struct Case {
        const char* typed;
        std::int64_t bytes;
        // The kilobytes are exact text. A decimal unit can give a fraction: 4MB is 4000000 / 1024
        // = 3906.25.
        const char* kilobytes;
    };
    for (const Case& c : {
             // The window's forms; the notice gives the number they stand for.
             Case{"64", 64 * 1024, "64"},
             Case{"  64", 64 * 1024, "64"},
             Case{"064", 64 * 1024, "64"},
             Case{"+1", 1024, "1"},
             Case{"$40", 64 * 1024, "64"},
             Case{"0x40", 64 * 1024, "64"},
             // Units as GNU split takes them: powers of 1024 alone or with "iB", of 1000 with
             // "B"; the notice gives kilobytes, exactly.
             Case{"512K", 512 * 1024, "512"},
             Case{"512k", 512 * 1024, "512"},
             Case{"4M", 4096 * 1024, "4096"},
             Case{"4m", 4096 * 1024, "4096"},
             Case{"4MiB", 4096 * 1024, "4096"},
             Case{"1G", 1024 * 1024 * 1024, "1048576"},
             Case{"1T", std::int64_t{1} << 40, "1073741824"},
             Case{"1TiB", std::int64_t{1} << 40, "1073741824"},
             Case{"4MB", 4000000, "3906.25"},
             Case{"1MB", 1000000, "976.5625"},
             Case{"2kB", 2000, "1.953125"},
             Case{"3KB", 3000, "2.9296875"},
             Case{"1GB", 1000000000, "976562.5"},
             Case{"1TB", 1000000000000, "976562500"},
             Case{"2047G", std::int64_t{2146435072} * 1024, "2146435072"},
             // Blanks and a plus before a unit's digits too, as before a number of kilobytes.
             Case{"  4M", 4096 * 1024, "4096"},
             Case{"+4M", 4096 * 1024, "4096"},
             Case{"  +2KB", 2000, "1.953125"},
             Case{"2147483647", std::int64_t{2147483647} * 1024, "2147483647"},
         }) {
        const std::variant<PartSize, PartSizeFault> read = readPartSize(c.typed);
        // ASSERT ends the test on a fault, so the std::get calls below never meet the wrong
        // alternative.
        ASSERT_TRUE(std::holds_alternative<PartSize>(read)) << c.typed;
        EXPECT_EQ(std::get<PartSize>(read).bytes, c.bytes) << c.typed;
        EXPECT_EQ(std::get<PartSize>(read).kilobytes, c.kilobytes) << c.typed;
    }

    // The accepted range shows in the cases. 2147483647 kilobytes passes and one more is too
    // large. 2047G is 2146435072 kilobytes and passes, while 2048G reaches 2147483648 and fails.
    // At the low end 1KB, 1000 bytes, is too small, while 2kB passes.
    struct Fault {
        const char* typed;
        PartSizeFault fault;
    };
    for (const Fault& c : {
             // These are not numbers at all: empty text, blanks inside or after, fractions, units
             // in the wrong case, unknown units, and hex with a unit. A minus sign is read only
             // before a plain number, so -4M is not a number while -1 is too small.
             Fault{"", PartSizeFault::notANumber},
             Fault{"4 M", PartSizeFault::notANumber},
             Fault{"1.5M", PartSizeFault::notANumber},
             Fault{"M", PartSizeFault::notANumber},
             Fault{"4Mb", PartSizeFault::notANumber},
             Fault{"4MIB", PartSizeFault::notANumber},
             Fault{"4P", PartSizeFault::notANumber},
             Fault{"-4M", PartSizeFault::notANumber},
             Fault{"++4M", PartSizeFault::notANumber},
             Fault{"4M ", PartSizeFault::notANumber},
             Fault{"0x4M", PartSizeFault::notANumber},
             Fault{"fat", PartSizeFault::notANumber},
             Fault{"dvd2", PartSizeFault::notANumber},
             Fault{"64 ", PartSizeFault::notANumber},
             Fault{"0x", PartSizeFault::notANumber},
             Fault{"0", PartSizeFault::tooSmall},
             Fault{"0K", PartSizeFault::tooSmall},
             Fault{"1KB", PartSizeFault::tooSmall},
             Fault{"-1", PartSizeFault::tooSmall},
             Fault{"-2147483648", PartSizeFault::tooSmall},
             Fault{"-2147483649", PartSizeFault::tooSmall},
             Fault{"2147483648", PartSizeFault::tooLarge},
             Fault{"$80000000", PartSizeFault::tooLarge},
             Fault{"2048G", PartSizeFault::tooLarge},
             Fault{"2T", PartSizeFault::tooLarge},
             Fault{"2200GB", PartSizeFault::tooLarge},
             Fault{"2097152M", PartSizeFault::tooLarge},
             Fault{"99999999999999999999G", PartSizeFault::tooLarge},
         }) {
        const std::variant<PartSize, PartSizeFault> read = readPartSize(c.typed);
        ASSERT_TRUE(std::holds_alternative<PartSizeFault>(read)) << c.typed;
        EXPECT_EQ(std::get<PartSizeFault>(read), c.fault) << c.typed;
    }
}

// A named size is read as its bytes, which the notice gives as they are.
TEST(PartSizeTest, ANamedSizeIsItsBytesInEitherCase) {
    // A named size matches in any case and after leading blanks. Its kilobytes stay empty, so the
    // notice gives the bytes themselves.
    for (const char* typed : {"fat32", "FAT32", "  Fat32"}) {
        const std::variant<PartSize, PartSizeFault> read = readPartSize(typed);
        ASSERT_TRUE(std::holds_alternative<PartSize>(read)) << typed;
        EXPECT_EQ(std::get<PartSize>(read).bytes, 4294967295) << typed;
        EXPECT_FALSE(std::get<PartSize>(read).kilobytes) << typed;
    }
}

TEST(PartSizeTest, APartCountIsAWholeNumberFromOne) {
    EXPECT_EQ(readPartCount("5"), 5);
    EXPECT_EQ(readPartCount("  +12"), 12);
    // The largest int64 is accepted, and the same digits plus one are refused below, so an
    // overflow becomes a refusal rather than a wrap.
    EXPECT_EQ(readPartCount("9223372036854775807"), 9223372036854775807);
    // Zero, a bare sign, fractions, trailing blanks, hex, units and named sizes are all refused
    // here, though readPartSize takes several of them.
    for (const char* typed :
         {"", "0", "-1", "+", "1.5", "5 ", "0x10", "5K", "9223372036854775808", "fat32"})
        EXPECT_FALSE(readPartCount(typed)) << typed;
}

}  // namespace
}  // namespace mervaro
