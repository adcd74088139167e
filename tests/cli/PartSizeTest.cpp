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

}  // namespace
}  // namespace mervaro
