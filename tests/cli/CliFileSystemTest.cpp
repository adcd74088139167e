#include <gtest/gtest.h>

#include <string>

#include "ChildProcess_posix.h"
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

}  // namespace
}  // namespace mervaro
