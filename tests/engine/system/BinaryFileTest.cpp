/*
 * Checks BinaryFile against real files in a temporary folder. Each test opens, creates, reads or
 * writes through the static factories, then compares the Failure thrown, or the bytes left on
 * disk, with what the support helpers expect. A Failure carries the operation, the path as given,
 * a reason and a system code that systemReason turns into text. bytesOf and readAll adapt strings
 * to the byte spans that writeBlock and readBlock take. The dash test changes the process's
 * working folder and a process-wide setting, and it restores the folder before its last check.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Failure.h"
#include "engine/system/BinaryFile.h"
#include "engine/text/Quoted.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::TempDir;

// Views the string's characters as bytes without copying, so the span is valid only while text
// lives; callers pass it straight to a write.
std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

// Makes one readBlock call for at most count bytes and keeps only as many as it reported. Reading
// 10 from a 3-byte file gives "abc", and a read at the end gives "".
std::string readAll(BinaryFile& file, std::size_t count) {
    std::vector<std::byte> buffer(count);
    const std::size_t read = file.readBlock(buffer);
    return {reinterpret_cast<const char*>(buffer.data()), read};
}

TEST(BinaryFileTest, FailuresNameTheOperationThePathAndTheSystemsReason) {
    TempDir dir;
    const std::string missing = dir.file("missing");
    // The try/catch lets the test inspect each field of the Failure; reaching FAIL means
    // openExisting returned instead of throwing.
    try {
        BinaryFile::openExisting(missing);
        FAIL() << "opened a missing file";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.operation, Operation::open);
        EXPECT_EQ(failure.path, missing);
        EXPECT_EQ(failure.reason, Reason::system);
        // Compared with a helper's text rather than a literal, so the expectation follows the
        // platform's wording for a missing file.
        EXPECT_EQ(systemReason(failure.systemCode), test::missingFileReason());
    }
    // Creating fails as well when the folder the file would go into does not exist.
    EXPECT_THROW(BinaryFile::create(dir.file("no-folder/file")), Failure);
}

TEST(BinaryFileTest, ReasonsStayOnOneLineWhateverThePathHolds) {
    // Each pair holds a path with control or non-ASCII characters and the text quoted must give
    // for it: control characters become escapes, and Cyrillic stays as written.
    for (auto [path, shown] :
         {std::pair{"no\nsuch", "'no\\nsuch'"}, std::pair{"tab\there\r", "'tab\\there\\r'"},
          std::pair{"bell\a del\x7f", "'bell\\x07 del\\x7f'"},
          std::pair{"Файл с пробелом", "'Файл с пробелом'"}}) {
        try {
            BinaryFile::openExisting(path);
            FAIL() << "opened " << path;
        } catch (const Failure& failure) {
            EXPECT_EQ(mervaro::quoted(failure.path), shown);
            EXPECT_EQ(systemReason(failure.systemCode), test::missingFileReason(path));
            EXPECT_EQ(failure.path, path) << "only the description escapes";
        }
    }
}

TEST(BinaryFileTest, RefusesAFolderAndSourcesOfNoKnowableSize) {
    TempDir dir;
    // Both openers are tried on the temporary folder itself, and each must fail with the system's
    // reason for a folder.
    for (auto open : {&BinaryFile::openExisting, &BinaryFile::openMeasurable}) {
        try {
            open(dir.path().string());
            FAIL() << "opened a folder";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.reason, Reason::system);
            EXPECT_EQ(systemReason(failure.systemCode), test::folderReason());
        }
    }
    // openMeasurable refuses these with sizeUnknown under the open operation; the check after it
    // shows that openExisting opens the same path.
    for (const char* path : {"/dev/zero", "/proc/self/status"}) {
        try {
            BinaryFile::openMeasurable(path);
            FAIL() << "opened " << path << " as if its size were known";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.operation, Operation::open);
            EXPECT_EQ(failure.path, path);
            EXPECT_EQ(failure.reason, Reason::sizeUnknown);
        }
        EXPECT_NO_THROW(BinaryFile::openExisting(path)) << "a join reads it as it comes";
    }
}

TEST(BinaryFileTest, OpensAFileThatCannotBeWrittenForReading) {
    TempDir dir;
    const std::string path = dir.file("read-only");
    test::writeFile(path, "abc");
    test::UnwritableFile guard(path);
    // The guard reports whether the file system honoured the change; where it did not, the test
    // would prove nothing, so it skips.
    if (!guard.unwritable()) GTEST_SKIP() << "this file system cannot make a file unwritable";

    BinaryFile file = BinaryFile::openExisting(path);
    EXPECT_EQ(readAll(file, 10), "abc");
    // The second read starts where the first stopped, after the three bytes.
    EXPECT_EQ(readAll(file, 10), "") << "reading at the end delivers nothing and is no failure";
}

TEST(BinaryFileTest, CreateEmptiesAnExistingFile) {
    TempDir dir;
    const std::string path = dir.file("old");
    test::writeFile(path, "old content");
    BinaryFile file = BinaryFile::create(path);
    // Size is 0 right after create and before any write, so the old 11 bytes are gone.
    EXPECT_EQ(file.size(), 0);
    file.writeBlock(bytesOf("new"));
    file.close();
    EXPECT_EQ(test::readFile(path), "new");
}

// The window hands the engine "-" as a file's name; a command-line program may let it
// stand for the standard streams. Once let, that lasts for the rest of the process.
TEST(BinaryFileTest, DashIsAFileUntilTheProgramLetsItNameTheStandardStreams) {
    TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    // Moving into the temporary folder makes the relative name "-" land there. Before the let,
    // create treats "-" as an ordinary file.
    std::filesystem::current_path(dir.path());
    BinaryFile::create("-").close();
    // Recorded here but checked only after the working folder is restored.
    const bool madeAFile = std::filesystem::exists(dir.path() / "-");
    EXPECT_FALSE(BinaryFile::namesStandardStream("-"));

    // From here on, "-" names the standard streams for the rest of the process, including any
    // tests that run after this one.
    BinaryFile::letDashNameStandardStreams();
    EXPECT_TRUE(BinaryFile::namesStandardStream("-"));
    // Only the bare "-" counts. A path to a file called "-", a double dash, an empty name and an
    // option-like name stay file names.
    for (const char* name : {"./-", "--", "", "-q"})
        EXPECT_FALSE(BinaryFile::namesStandardStream(name));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(madeAFile);
}

// Only a name that holds nothing yet is created; an existing file is left as it was.
TEST(BinaryFileTest, CreateNewMakesOnlyFilesThatDoNotExistYet) {
    TempDir dir;
    const std::string fresh = dir.file("fresh");
    // A name that is taken yields an empty optional rather than a Failure, as the loop below
    // checks.
    std::optional<BinaryFile> made = BinaryFile::createNew(fresh);
    ASSERT_TRUE(made);
    made->writeBlock(bytesOf("new"));
    made->close();
    EXPECT_EQ(test::readFile(fresh), "new");

    const std::string old = dir.file("old");
    test::writeFile(old, "old content");
    std::filesystem::create_directory(dir.file("folder"));
    std::vector<std::string> taken{old, dir.file("folder")};
    // A dangling link counts as taken. createNew must not follow it and create its target, which
    // the last check confirms.
    if (test::symlinksAvailable()) {
        std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));
        taken.push_back(dir.file("dangling"));
    }
    for (const std::string& name : taken) EXPECT_FALSE(BinaryFile::createNew(name)) << name;
    EXPECT_EQ(test::readFile(old), "old content");
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
}

TEST(BinaryFileTest, SizesAndPositionsBeyondFourGibibytes) {
    TempDir dir;
    const std::string path = dir.file("sparse");
    // 4 GiB + 3 = 4294967299, beyond any 32-bit offset. One byte written there makes the size
    // 4294967300.
    constexpr std::int64_t kFarOffset = (std::int64_t{4} << 30) + 3;
    {
        BinaryFile file = BinaryFile::create(path);
        file.setPosition(kFarOffset);
        file.writeBlock(bytesOf("x"));
        EXPECT_EQ(file.size(), kFarOffset + 1);
        file.close();
    }
    BinaryFile file = BinaryFile::openExisting(path);
    file.setPosition(kFarOffset);
    // Asking for 4 bytes at that offset returns only the one byte before the end.
    EXPECT_EQ(readAll(file, 4), "x");
}

TEST(BinaryFileTest, AWriteThatStoresLessThanItWasGivenFails) {
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "no file size limit on this system";
    TempDir dir;
    BinaryFile file = BinaryFile::create(dir.file("limited"));
    const std::string data(100, 'd');
    // The limit is set after create; data is 100 bytes, so at most 60 of them can be stored.
    test::FileSizeLimit limit(60);

    // writeBlockReporting returns the 60 bytes stored instead of throwing on the shortfall.
    EXPECT_EQ(file.writeBlockReporting(bytesOf(data)), 60u) << "the reporting form only reports";
    // Back to the start, so writeBlock again stores 60 and falls short of 100, rather than
    // starting at the limit.
    file.setPosition(0);
    try {
        file.writeBlock(bytesOf(data));
        FAIL() << "a short write passed";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.operation, Operation::write);
        EXPECT_EQ(failure.reason, Reason::system);
        EXPECT_EQ(systemReason(failure.systemCode), "File too large");
    }
}

}  // namespace
}  // namespace mervaro
