#include "cli/NamedSize.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace mervaro {
namespace {

constexpr std::int64_t kMebibyte = std::int64_t{1} << 20;

// The bytes of base64 in lines of 76 characters, each ended by CR LF, as mail carries it.
std::int64_t base64MessageBytes(std::int64_t bytes) {
    const std::int64_t characters = (bytes + 2) / 3 * 4;
    const std::int64_t lines = (characters + 75) / 76;
    return characters + 2 * lines;
}

TEST(NamedSizeTest, EachNameHoldsItsBytes) {
    std::map<std::string, std::int64_t> named;
    for (const NamedSize& size : namedSizes()) named[std::string(size.name)] = size.bytes;
    EXPECT_EQ(named, (std::map<std::string, std::int64_t>{{"fat32", 4294967295},
                                                          {"cd", 734003200},
                                                          {"dvd", 4697620480},
                                                          {"bd", 24159191040},
                                                          {"email", 18000000}}));
    for (const auto& [name, bytes] : named) EXPECT_EQ(namedSizeBytes(name), bytes) << name;
    EXPECT_EQ(namedSizeBytes("DVD"), 4697620480);
    EXPECT_FALSE(namedSizeBytes("dvd9"));
    EXPECT_FALSE(namedSizeBytes(""));
}

// What each figure stands for, worked out apart from the table.
TEST(NamedSizeTest, EachFigureFitsWhereItsNameSays) {
    // FAT32 keeps a file's size in 32 bits.
    EXPECT_EQ(*namedSizeBytes("fat32"), (std::int64_t{1} << 32) - 1);
    EXPECT_EQ(*namedSizeBytes("cd"), 700 * kMebibyte);
    // A single-layer DVD+R has 2295104 sectors of 2048 bytes, a DVD-R more; a single-layer
    // BD-R 12219392. Each part leaves megabytes of the smaller disc to its file system.
    const std::int64_t dvdPlusR = std::int64_t{2295104} * 2048;
    EXPECT_EQ(dvdPlusR, 4700372992);
    EXPECT_EQ(dvdPlusR - *namedSizeBytes("dvd"), 2752512);
    const std::int64_t blurayR = std::int64_t{12219392} * 2048;
    EXPECT_EQ(blurayR - *namedSizeBytes("bd"), 866123776);
    // Mailed, a part leaves room for headers and text in a message of 25 MB.
    EXPECT_EQ(base64MessageBytes(*namedSizeBytes("email")), 24631580);
    EXPECT_LT(base64MessageBytes(*namedSizeBytes("email")), 25000000 - 256 * 1024);
}

}  // namespace
}  // namespace mervaro
