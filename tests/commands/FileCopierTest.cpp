/*
 * Checks FileCopier on real files in a temporary folder. copy moves up to a given count of bytes
 * from where the source stands, and copyToEnd moves the rest; each returns the bytes moved. A
 * target that cannot take every byte makes the copy throw a Failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TestFiles.h"
#include "commands/BinaryFile.h"
#include "commands/Failure.h"
#include "commands/FileCopier.h"

namespace mervaro {
namespace {

using test::TempDir;

TEST(FileCopierTest, CopiesAPieceThenTheRestFromWhereTheSourceStands) {
    TempDir dir;
    // A length 17 bytes past 3 MiB makes the rest end partway through a mebibyte.
    const std::string content = test::patternBytes(3 * 1024 * 1024 + 17);
    test::writeFile(dir.file("source"), content);
    BinaryFile source = BinaryFile::openExisting(dir.file("source"));
    BinaryFile first = BinaryFile::create(dir.file("first"));
    BinaryFile rest = BinaryFile::create(dir.file("rest"));
    FileCopier copier;

    EXPECT_EQ(copier.copy(source, first, 1000), 1000);
    EXPECT_EQ(copier.copyToEnd(source, rest), static_cast<std::int64_t>(content.size()) - 1000);
    // copyToEnd leaves the source at its end, so a further copy returns 0 rather than failing.
    EXPECT_EQ(copier.copy(source, rest, 10), 0) << "nothing is left to copy";
    // Both targets are closed before the reads below compare their content.
    first.close();
    rest.close();
    EXPECT_EQ(test::readFile(dir.file("first")), content.substr(0, 1000));
    EXPECT_EQ(test::readFile(dir.file("rest")), content.substr(1000));
}

// Files of /proc claim a size of 0 and the in-kernel copy sees nothing in them.
TEST(FileCopierTest, CopiesFilesTheKernelCannotCopyByThemselves) {
    if (!std::filesystem::exists("/proc/version")) GTEST_SKIP() << "no /proc on this system";
    TempDir dir;
    BinaryFile source = BinaryFile::openExisting("/proc/version");
    BinaryFile target = BinaryFile::create(dir.file("version"));
    FileCopier copier;
    // The copier must fall back to reading and writing itself when the in-kernel copy yields
    // nothing.
    EXPECT_GT(copier.copyToEnd(source, target), 0);
    target.close();
    EXPECT_EQ(test::readFile(dir.file("version")), test::readFile("/proc/version"));
}

TEST(FileCopierTest, FailsWhenTheTargetCannotTakeEveryByte) {
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "no file size limit on this system";
    TempDir dir;
    test::writeFile(dir.file("source"), test::patternBytes(4 * 1024 * 1024));
    BinaryFile source = BinaryFile::openExisting(dir.file("source"));
    BinaryFile target = BinaryFile::create(dir.file("target"));
    FileCopier copier;
    // The limit is set after both files exist and sits just over 1 MiB, far below the 4 MiB
    // source, so only the copy's writes run into it.
    test::FileSizeLimit limit(1024 * 1024 + 5);
    EXPECT_THROW(copier.copyToEnd(source, target), Failure);
}

}  // namespace
}  // namespace mervaro
