#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliFixture.h"

namespace mervaro {
namespace {

using test::CliRun;
using test::CliTest;
using test::runCli;

// The sizes of the parts in "parts", in number order, and their bytes one after another.
struct PartsFound {
    std::vector<std::uintmax_t> sizes;
    std::string joined;
};

class CliSizingTest : public CliTest {
protected:
    PartsFound partsFound() const {
        PartsFound found;
        for (int n = 1; std::filesystem::exists(part(n)); ++n) {
            found.sizes.push_back(std::filesystem::file_size(part(n)));
            found.joined += test::readFile(part(n));
        }
        return found;
    }

    void emptyParts() {
        std::filesystem::remove_all(dir.file("parts"));
        std::filesystem::create_directory(dir.file("parts"));
    }
};

// Runs where the user's locale asks for Russian: the notices are the window's, with bytes.
class RussianCliSizingTest : public CliSizingTest {
protected:
    test::CliSetting language() const override { return {.russian = true}; }
};

// Parts of one size, the last no larger, as few as that size allows: N bytes or more make N
// parts, fewer bytes fewer parts, which a warning tells even to a quiet run.
TEST_F(CliSizingTest, ANumberOfPartsCutsTheSourceIntoSharesOfOneSize) {
    struct Case {
        std::size_t size;
        std::vector<std::uintmax_t> parts;
        std::string warning;
    };
    for (const Case& c : {
             Case{0, {0}, "mervaro-cli: warning: 0 bytes make 1 part(s) of one size, not 4\n"},
             Case{1, {1}, "mervaro-cli: warning: 1 bytes make 1 part(s) of one size, not 4\n"},
             Case{
                 3, {1, 1, 1}, "mervaro-cli: warning: 3 bytes make 3 part(s) of one size, not 4\n"},
             Case{4, {1, 1, 1, 1}, ""},
             Case{
                 5, {2, 2, 1}, "mervaro-cli: warning: 5 bytes make 3 part(s) of one size, not 4\n"},
             Case{4001, {1001, 1001, 1001, 998}, ""},
             Case{150 * 1024, {38400, 38400, 38400, 38400}, ""},
         }) {
        emptyParts();
        const std::string content = test::patternBytes(static_cast<std::int64_t>(c.size));
        test::writeFile(dir.file("source"), content);
        const CliRun run =
            runCli(dir, {"split", "-q", "-n", "4", dir.file("source"), dir.file("parts/")});
        EXPECT_EQ(run.status, 0) << c.size << ": " << run.err;
        EXPECT_EQ(run.err, c.warning) << c.size;
        const PartsFound found = partsFound();
        EXPECT_EQ(found.sizes, c.parts) << c.size;
        EXPECT_EQ(found.joined, content) << c.size;

        // A join takes two files at least: a set of one part is its source already.
        if (c.parts.size() < 2) continue;
        const CliRun join =
            runCli(dir, {"join", "-q", dir.file("joined"), "--parts", dir.file("parts/")});
        EXPECT_EQ(join.status, 0) << c.size << ": " << join.err;
        EXPECT_EQ(test::readFile(dir.file("joined")), content) << c.size;
    }
}

// The notice gives the share in bytes, as a number of kilobytes it rarely is.
TEST_F(CliSizingTest, TheNoticeOfANumberOfPartsGivesTheirSizeInBytes) {
    const CliRun run = runCli(dir, {"split", "--number=7", dir.file("source"), dir.file("parts/")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Split " + dir.file("source") + " into 7 part(s) of 21943 bytes\n");
    EXPECT_EQ(partsFound().sizes, (std::vector<std::uintmax_t>{21943, 21943, 21943, 21943, 21943,
                                                               21943, 150 * 1024 - 6 * 21943}));
}

TEST_F(RussianCliSizingTest, TheNoticeOfANumberOfPartsGivesTheirSizeInBytes) {
    const CliRun russian = runCli(dir, {"split", "-n3", "-", dir.file("parts/")},
                                  {.input = dir.file("source"), .russian = true});
    EXPECT_EQ(russian.status, 0) << russian.err;
    EXPECT_EQ(russian.err, "Выбранный файл - успешно разбит на 3 част(и/ей) по 51200 байт\n");
    EXPECT_EQ(partsFound().joined, test::readFile(dir.file("source")));
}

// Its share needs the source's size first: a pipe is refused before any part is made.
TEST_F(CliSizingTest, ANumberOfPartsOfAPipeIsRefused) {
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "the shell's pipe is a POSIX one";
    const CliRun piped = runCli(dir, {"split", "-n", "3", "-", dir.file("parts/")},
                                {.input = dir.file("source"), .pipedInput = true});
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, "mervaro-cli: open '-': its size cannot be known before reading it\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("parts")));
}

// A named size cuts parts of its bytes, which the notice gives; a file smaller than it is
// one part, with the notice that says so.
TEST_F(CliSizingTest, ANamedSizeCutsPartsOfItsBytes) {
    // Sparse but for its last bytes, which the last part holds.
    const std::int64_t size = 2 * 18000000 + 5;
    test::makeSparseFile(dir.file("source"), size);
    test::writeAt(dir.file("source"), size - 5, "tail.");
    const CliRun run = runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "email"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Split " + dir.file("source") + " into 3 part(s) of 18000000 bytes\n");
    EXPECT_EQ(std::filesystem::file_size(part(1)), 18000000u);
    EXPECT_EQ(std::filesystem::file_size(part(2)), 18000000u);
    EXPECT_EQ(test::readFile(part(3)), "tail.");
}

TEST_F(RussianCliSizingTest, ANamedSizeLargerThanTheFileMakesOnePart) {
    test::writeFile(dir.file("small"), "small");
    const CliRun small = runCli(dir, {"split", "--", dir.file("small"), dir.file("parts/"), "CD"},
                                {.russian = true});
    EXPECT_EQ(small.status, 0) << small.err;
    EXPECT_EQ(small.err,
              "Размер получаемых блоков не может быть больше размера файла\n"
              "Выбранный файл " +
                  dir.file("small") + " успешно разбит на 1 част(и/ей) по 734003200 байт\n");
    EXPECT_EQ(test::readFile(part(1)), "small");
}

// The notice says the number a size in the window's forms stands for, not the text typed.
TEST_F(CliSizingTest, TheNoticeGivesTheNumberOfKilobytesUsed) {
    for (const std::string size : {"+50", "0x32", "$32", "  50", "050"}) {
        emptyParts();
        const CliRun run = runCli(dir, {"split", dir.file("source"), dir.file("parts/"), size});
        EXPECT_EQ(run.status, 0) << size << ": " << run.err;
        EXPECT_EQ(run.err, "Split " + dir.file("source") + " into 3 part(s) of 50 KB\n") << size;
    }
    emptyParts();
    const CliRun blanks = runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "  +1M"});
    EXPECT_EQ(blanks.status, 0) << blanks.err;
    EXPECT_EQ(blanks.err, "The part size is larger than the file: it all goes into part 1\nSplit " +
                              dir.file("source") + " into 1 part(s) of 1024 KB\n");
}

}  // namespace
}  // namespace mervaro
