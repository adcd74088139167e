#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess_posix.h"
#include "CliRun.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::Child;
using test::TempDir;

// Where the size of a file cannot be set, a split and a join that have no hole to end in
// need not set it: they succeed, whatever a part or the destination held before.
TEST(CliFileSystemTest, WorksWhereAFilesSizeCannotBeSet) {
    TempDir dir;
    const std::string content = test::patternBytes(3000);
    test::writeFile(dir.file("source"), content);
    test::writeFile(dir.file("out"), "");
    const std::vector<std::string> noSizeChange{"LD_PRELOAD=" NO_SIZE_CHANGE,
                                                "ASAN_OPTIONS=verify_asan_link_order=0"};

    Child split({MERVARO_CLI, "split", dir.file("source"), dir.prefix(), "1"}, dir.file("err"),
                noSizeChange);
    const int splitStatus = split.wait();
    EXPECT_TRUE(WIFEXITED(splitStatus) && WEXITSTATUS(splitStatus) == 0)
        << test::readFile(dir.file("err"));

    Child join({MERVARO_CLI, "join", "-q", dir.file("out"), dir.file("Section1.mvr"),
                dir.file("Section2.mvr"), dir.file("Section3.mvr")},
               dir.file("err"), noSizeChange);
    const int joinStatus = join.wait();
    EXPECT_TRUE(WIFEXITED(joinStatus) && WEXITSTATUS(joinStatus) == 0)
        << test::readFile(dir.file("err"));
    EXPECT_EQ(test::readFile(dir.file("out")), content);
}

// The bytes of a file at an offset.
std::string bytesAt(const std::string& path, std::int64_t offset, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    return in ? bytes : std::string();
}

// Shares beyond 32 bits: a sparse source of 4 GiB and 5 bytes in two parts of 2 GiB and 3
// bytes, the last shorter, joined back with its holes, so that nothing near 4 GiB is written.
TEST(CliFileSystemTest, ANumberOfPartsCutsALargeSparseSourceAndItJoinsBack) {
    TempDir dir;
    const std::int64_t size = (std::int64_t{4} << 30) + 5;
    const std::int64_t share = (std::int64_t{2} << 30) + 3;
    const std::string source = dir.file("source");
    test::makeSparseFile(source, size);
    test::writeAt(source, 0, "head");
    test::writeAt(source, share - 2, "abcd");
    test::writeAt(source, size - 4, "tail");
    constexpr std::int64_t kSlack = std::int64_t{1} << 20;
    if (test::allocatedBytes(source) > kSlack) GTEST_SKIP() << "this file system keeps no holes";

    const test::CliRun split = test::runCli(dir, {"split", "-q", "-n", "2", source, dir.prefix()});
    ASSERT_EQ(split.status, 0) << split.err;
    EXPECT_EQ(std::filesystem::file_size(dir.file("Section1.mvr")), share);
    EXPECT_EQ(std::filesystem::file_size(dir.file("Section2.mvr")), size - share);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Section3.mvr")));
    EXPECT_EQ(bytesAt(dir.file("Section1.mvr"), share - 2, 2), "ab");
    EXPECT_EQ(bytesAt(dir.file("Section2.mvr"), 0, 2), "cd");

    const test::CliRun join =
        test::runCli(dir, {"join", "-q", dir.file("joined"), "--parts", dir.prefix()});
    ASSERT_EQ(join.status, 0) << join.err;
    const std::string joined = dir.file("joined");
    EXPECT_EQ(std::filesystem::file_size(joined), size);
    EXPECT_LE(test::allocatedBytes(joined), kSlack);
    EXPECT_EQ(bytesAt(joined, 0, 4), "head");
    EXPECT_EQ(bytesAt(joined, share - 2, 4), "abcd");
    EXPECT_EQ(bytesAt(joined, size - 4, 4), "tail");
}

}  // namespace
}  // namespace mervaro
