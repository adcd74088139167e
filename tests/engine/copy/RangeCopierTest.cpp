/*
 * Tests a copier of byte ranges between opened files. Each call names a source and a target by
 * file, status and offset, plus a byte count, and returns how many bytes it moved. The cases cover
 * copies at chosen offsets that stop short at the source's end, a /proc file whose stated size is
 * zero, and a target under a file size limit, where the copy must throw a Failure rather than
 * report a short count. Each target is closed before its bytes are read back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Failure.h"
#include "engine/copy/RangeCopier.h"
#include "engine/system/BinaryFile.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::TempDir;

// Keeps an opened file beside the status taken right after opening, since every copy call is
// handed both. file is declared first, so it is moved in before status reads it.
struct Opened {
    BinaryFile file;
    FileStatus status;

    explicit Opened(BinaryFile opened) : file(std::move(opened)), status(file.status()) {}
};

TEST(RangeCopierTest, CopiesRangesBetweenOffsetsAndStopsAtTheSourcesEnd) {
    TempDir dir;
    const std::string content = test::patternBytes(3 * 1024 * 1024 + 17);
    test::writeFile(dir.file("source"), content);
    Opened source(BinaryFile::openExisting(dir.file("source")));
    Opened target(BinaryFile::create(dir.file("target")));
    RangeCopier copier;
    // With 3 MiB + 17 bytes, size is 3145745. Asking for all of them from offset 1000 can move
    // only 3144745.
    const auto size = static_cast<std::int64_t>(content.size());

    // The tail first, then the head before it, as a join places sources by offset.
    EXPECT_EQ(
        copier.copy({source.file, source.status, 1000}, {target.file, target.status, 1000}, size),
        size - 1000)
        << "fewer than asked: the source ended";
    EXPECT_EQ(copier.copy({source.file, source.status, 0}, {target.file, target.status, 0}, 1000),
              1000);
    // From the source's own end no byte remains, so the count is zero rather than a failure.
    EXPECT_EQ(
        copier.copy({source.file, source.status, size}, {target.file, target.status, size}, 10), 0)
        << "nothing is left to copy";
    target.file.close();
    EXPECT_EQ(test::readFile(dir.file("target")), content);
}

// Files of /proc claim a size of 0 and the in-kernel copy sees nothing in them.
TEST(RangeCopierTest, CopiesFilesTheKernelCannotCopyByThemselves) {
    if (!std::filesystem::exists("/proc/version")) GTEST_SKIP() << "no /proc on this system";
    TempDir dir;
    Opened source(BinaryFile::openExisting("/proc/version"));
    Opened target(BinaryFile::create(dir.file("version")));
    // INT64_MAX asks for everything. The test needs only some bytes to arrive and the whole text
    // to match.
    EXPECT_GT(RangeCopier().copy({source.file, source.status, 0}, {target.file, target.status, 0},
                                 INT64_MAX),
              0);
    target.file.close();
    EXPECT_EQ(test::readFile(dir.file("version")), test::readFile("/proc/version"));
}

TEST(RangeCopierTest, FailsWhenTheTargetCannotTakeEveryByte) {
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "no file size limit on this system";
    TempDir dir;
    test::writeFile(dir.file("source"), test::patternBytes(4 * 1024 * 1024));
    Opened source(BinaryFile::openExisting(dir.file("source")));
    Opened target(BinaryFile::create(dir.file("target")));
    // The limit is set only after both files are open, and 1 MiB + 5 is far below the source's 4
    // MiB.
    test::FileSizeLimit limit(1024 * 1024 + 5);
    EXPECT_THROW(RangeCopier().copy({source.file, source.status, 0},
                                    {target.file, target.status, 0}, INT64_MAX),
                 Failure);
}

// A source read where it stands is copied through the buffer, whose writes must store every
// byte as the kernel's copy must.
TEST(RangeCopierTest, ACopyThroughTheBufferFailsWhenTheTargetCannotTakeEveryByte) {
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "no file size limit on this system";
    TempDir dir;
    test::writeFile(dir.file("source"), test::patternBytes(4 * 1024 * 1024));
    Opened source(BinaryFile::openExisting(dir.file("source")));
    Opened target(BinaryFile::create(dir.file("target")));
    {
        test::FileSizeLimit limit(1024 * 1024 + 5);
        try {
            RangeCopier().copy({source.file, source.status, std::nullopt},
                               {target.file, target.status, 0}, INT64_MAX);
            FAIL() << "the copy passed";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.operation, Operation::write);
            EXPECT_EQ(failure.path, dir.file("target"));
            EXPECT_EQ(failure.reason, Reason::system);
            EXPECT_EQ(systemReason(failure.systemCode), "File too large");
        }
    }
    // After the failure, the target holds exactly the limit's 1048581 bytes, as many as the system
    // let the writes store.
    EXPECT_EQ(std::filesystem::file_size(dir.file("target")), 1024u * 1024u + 5u);
}

}  // namespace
}  // namespace mervaro
