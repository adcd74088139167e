/*
 * Checks SplitCommand through a RecordingPage. The source path, the folder text and a part size in
 * KB as text go in. Parts named Section1.mvr, Section2.mvr and so on come out after that folder
 * text, and the log records the bar, the start button and each box. run hands back an empty
 * Failure after a success or an input error box. It sets one when the split stopped without a box,
 * leaving the page at rest with its source field cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RecordingPage.h"
#include "tests/support/TestFiles.h"
#include "commands/Failure.h"
#include "commands/SplitCommand.h"

namespace mervaro {
namespace {

using test::RecordingPage;
using test::TempDir;
using Log = std::vector<std::string>;

// Shown when the part size exceeds the source; it comes before the bar is sized, which is why it
// is logged with bar 0/0.
constexpr char kLarger[] = "notice: Размер получаемых блоков не может быть больше размера файла";

class SplitCommandTest : public ::testing::Test {
public:
    // A source of the given size in the temporary folder, with the page pointed at it.
    std::string makeSource(std::int64_t size) {
        // The bytes are kept so tests can compare the parts against them.
        content = test::patternBytes(size);
        test::writeFile(dir.file("source.bin"), content);
        page.source = dir.file("source.bin");
        page.folder = dir.prefix();
        return page.source;
    }

    std::string part(int number) const {
        return dir.file("Section" + std::to_string(number) + ".mvr");
    }

    // The sizes of Section1.mvr, Section2.mvr, … as far as they run without a gap.
    std::vector<std::int64_t> partSizes() const {
        std::vector<std::int64_t> sizes;
        for (int n = 1; std::filesystem::is_regular_file(part(n)); ++n)
            sizes.push_back(static_cast<std::int64_t>(std::filesystem::file_size(part(n))));
        return sizes;
    }

    // sizeText is the part size as typed, so "002" is reported as "002", not 2.
    std::string successNotice(int parts, const std::string& sizeText) const {
        return "notice: Выбранный файл " + dir.file("source.bin") + " успешно разбит на " +
               std::to_string(parts) + " част(и/ей) по " + sizeText + " кб";
    }

    TempDir dir;
    RecordingPage page;
    SplitCommand command;
    std::string content;
};

TEST_F(SplitCommandTest, CutsIntoPartsMovingTheBarAtTheStartOfEachPart) {
    // 196613 bytes in the default 64 KB parts of 65536 bytes give three full parts and one of 5
    // bytes.
    const std::int64_t size = 3 * 65536 + 5;
    makeSource(size);

    EXPECT_FALSE(command.run(page));

    // Unlike a join, a split sizes the bar before disabling start. After the last part, the bar is
    // reset and start enabled before the notice. The source field is cleared only after the
    // notice.
    EXPECT_EQ(page.log, (Log{"maximum 196613", "disable", "position 0", "position 65536",
                             "position 131072", "position 196608", "position 0", "enable",
                             successNotice(4, "64") + " [bar 0/196613, enabled]", "clear source"}));
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{65536, 65536, 65536, 5}));
    std::string joined;
    for (int n = 1; n <= 4; ++n) joined += test::readFile(part(n));
    EXPECT_EQ(joined, content);
    EXPECT_TRUE(page.source.empty());
    EXPECT_EQ(page.folder, dir.prefix()) << "the folder and the part size stay";
    EXPECT_EQ(page.partSize, "64");
}

// One split to check: the part size text, the part sizes expected on disk, and whether the
// larger-than-the-source notice comes first.
struct SizeCase {
    std::int64_t sourceSize;
    std::string partSize;
    std::vector<std::int64_t> parts;
    bool largerNotice;

    friend void PrintTo(const SizeCase& c, std::ostream* out) {
        *out << c.sourceSize << " bytes in parts of '" << c.partSize << "' KB";
    }
};

class SplitSizesTest : public SplitCommandTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SplitSizesTest, WritesTheExpectedPartsAndNotices) {
    const SizeCase& c = GetParam();
    makeSource(c.sourceSize);
    page.partSize = c.partSize;

    EXPECT_FALSE(command.run(page));

    Log expected;
    if (c.largerNotice) expected.push_back(std::string(kLarger) + " [bar 0/0, enabled]");
    expected.push_back(successNotice(static_cast<int>(c.parts.size()), c.partSize) + " [bar 0/" +
                       std::to_string(c.sourceSize) + ", enabled]");
    EXPECT_EQ(page.boxes(), expected);
    EXPECT_EQ(partSizes(), c.parts);
}

// With an empty source, a size of 64 exceeds it and brings the notice, while 0, -1 and the 32-bit
// minimum do not. All four still yield one empty part. 3000 bytes in 1 KB parts give 1024, 1024
// and 952.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitSizesTest,
    ::testing::Values(
        // An empty source still gives one empty part, after the notice.
        SizeCase{0, "64", {0}, true}, SizeCase{0, "0", {0}, false},
        // Whatever the part size: a negative one must not count the source up forever.
        SizeCase{0, "-1", {0}, false}, SizeCase{0, "-2147483648", {0}, false},
        SizeCase{3 * 65536, "64", {65536, 65536, 65536}, false},
        SizeCase{2048, "2", {2048}, false},                // part size equal to the source
        SizeCase{100, "64", {100}, true},                  // larger than the source: one part
        SizeCase{3000, "   1", {1024, 1024, 952}, false},  // leading blanks convert
        SizeCase{3000, "$1", {1024, 1024, 952}, false},    // and so does hexadecimal
        SizeCase{2048, "002", {2048}, false}));            // reported with its leading zeros

TEST_F(SplitCommandTest, EmptyFieldShowsTheErrorBoxAndTouchesNothing) {
    makeSource(10);
    // Each pass empties one field, through a pointer to member, in a copy of the prepared page, so
    // the other two stay filled.
    for (std::string RecordingPage::*field :
         {&RecordingPage::source, &RecordingPage::folder, &RecordingPage::partSize}) {
        RecordingPage empty = page;
        empty.*field = "";
        EXPECT_FALSE(command.run(empty));
        // The error box is the only entry: start is not disabled and the bar is not sized.
        EXPECT_EQ(empty.log, Log{"error: Некоторые поля не заполнены!"});
    }
    EXPECT_TRUE(partSizes().empty());
}

TEST_F(SplitCommandTest, FolderTextWithoutSeparatorWritesBesideTheFolder) {
    makeSource(10);
    std::filesystem::create_directory(dir.file("parts"));
    page.folder = dir.file("parts");
    EXPECT_FALSE(command.run(page));
    // Without a trailing separator, the part name is joined to the folder text as it is, giving
    // partsSection1.mvr beside the folder.
    EXPECT_EQ(test::readFile(dir.file("partsSection1.mvr")), content);
}

TEST_F(SplitCommandTest, LeavesHigherNumberedPartsOfAnEarlierSplitAlone) {
    // 1024 bytes in 1 KB parts make one part, so only Section1.mvr is rewritten.
    makeSource(1024);
    test::writeFile(part(1), "earlier");
    test::writeFile(part(2), "earlier");
    page.partSize = "1";
    EXPECT_FALSE(command.run(page));
    EXPECT_EQ(test::readFile(part(1)), content);
    EXPECT_EQ(test::readFile(part(2)), "earlier");
}

TEST_F(SplitCommandTest, UsesAPartSizeAboveTheUpDownsRange) {
    makeSource(200 * 1024 + 1);
    page.partSize = "101";
    EXPECT_FALSE(command.run(page));
    // 101 KB is 103424 bytes; the rest of 204801 is 101377, that is 99 KB + 1.
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{101 * 1024, 99 * 1024 + 1}));
}

TEST_F(SplitCommandTest, ReadsASourceThatCannotBeWritten) {
    makeSource(3000);
    test::UnwritableFile guard(page.source);
    if (!guard.unwritable()) GTEST_SKIP() << "this file system cannot make a file unwritable";
    page.partSize = "1";
    EXPECT_FALSE(command.run(page));
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{1024, 1024, 952}));
}

// Each case changes the prepared source or page after makeSource(3000) with 1 KB parts; partsLeft
// lists the regular parts counted from Section1.mvr after the failed run.
struct FailureCase {
    std::string name;
    std::function<void(SplitCommandTest&, RecordingPage&)> arrange;
    std::vector<std::int64_t> partsLeft;  // what stays on disk afterwards

    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class SplitFailureTest : public SplitCommandTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SplitFailureTest, EndsSilentlyWithThePageAtRest) {
    makeSource(3000);
    page.partSize = "1";
    GetParam().arrange(*this, page);
    // GTEST_SKIP inside arrange only returns from the lambda, so the body checks and stops itself.
    if (IsSkipped()) return;

    EXPECT_TRUE(command.run(page)) << "the failure is handed back";

    EXPECT_TRUE(page.atRestWithoutBox());
    EXPECT_TRUE(page.source.empty());
    EXPECT_EQ(partSizes(), GetParam().partsLeft);
    EXPECT_EQ(test::readFile(dir.file("source.bin")), content) << "the source is never harmed";
}

// A blank after the digits, between them or alone fails, though leading blanks convert. A missing
// source or folder fails, and so does a zero or negative size against 3000 bytes. So does a source
// that is no regular file.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitFailureTest,
    ::testing::Values(
        FailureCase{"MissingSource",
                    [](SplitCommandTest&, RecordingPage& p) { p.source += ".missing"; },
                    {}},
        FailureCase{
            "TrailingBlank", [](SplitCommandTest&, RecordingPage& p) { p.partSize = "1 "; }, {}},
        FailureCase{
            "InnerBlank", [](SplitCommandTest&, RecordingPage& p) { p.partSize = "1 0"; }, {}},
        FailureCase{
            "BlanksOnly", [](SplitCommandTest&, RecordingPage& p) { p.partSize = "  "; }, {}},
        FailureCase{"MissingFolder",
                    [](SplitCommandTest&, RecordingPage& p) { p.folder += "no-folder/"; },
                    {}},
        // Neither fills a part: stopped before any part is written instead of looping.
        FailureCase{
            "ZeroPartSize", [](SplitCommandTest&, RecordingPage& p) { p.partSize = "0"; }, {}},
        FailureCase{
            "NegativePartSize", [](SplitCommandTest&, RecordingPage& p) { p.partSize = "-5"; }, {}},
        // Each of these would open, and be cut into one empty part.
        FailureCase{"FolderAsSource",
                    [](SplitCommandTest& t, RecordingPage& p) {
                        // An earlier 7-byte Section1.mvr must survive, which shows that no part
                        // was made from the folder.
                        test::writeFile(t.part(1), "earlier");
                        std::filesystem::create_directory(t.dir.file("folder"));
                        p.source = t.dir.file("folder");
                        p.partSize = "64";
                    },
                    {7}},
        FailureCase{"PipeWithoutWriter",
                    [](SplitCommandTest& t, RecordingPage& p) {
                        p.source = t.dir.file("pipe");
                        if (!test::makeFifo(p.source)) GTEST_SKIP() << "no FIFOs";
                    },
                    {}},
        FailureCase{"CharacterDevice",
                    [](SplitCommandTest&, RecordingPage& p) { p.source = "/dev/zero"; },
                    {}},
        FailureCase{"KernelFileThatReportsNoSize",
                    [](SplitCommandTest&, RecordingPage& p) { p.source = "/proc/self/status"; },
                    {}},
        FailureCase{"PartCannotBeCreated",
                    [](SplitCommandTest& t, RecordingPage&) {
                        // Part 2's name is a directory, so only part 1's 1024 bytes are written.
                        std::filesystem::create_directory(t.part(2));
                    },
                    {1024}},
        FailureCase{"PartPathIsTheSource",
                    [](SplitCommandTest& t, RecordingPage&) {
                        // Part 2 is a second name of the source; it keeps the source's 3000 bytes
                        // because the split stops before writing it.
                        std::filesystem::create_hard_link(t.dir.file("source.bin"), t.part(2));
                    },
                    {1024, 3000}},
        FailureCase{"PartPathIsTheSourceSpelledOtherwise",
                    [](SplitCommandTest& t, RecordingPage& p) {
                        if (!test::symlinksAvailable()) GTEST_SKIP() << "no symbolic links";
                        // The source now lives as Section1.mvr, with source.bin a link to it. The
                        // extra ./ makes part 1's path text differ from the source's. Only the
                        // source's own 3000 bytes stay.
                        std::filesystem::rename(p.source, t.part(1));
                        std::filesystem::create_symlink(t.part(1), p.source);
                        p.folder = t.dir.prefix() + "./";
                    },
                    {3000}}),
    [](const auto& info) { return info.param.name; });

// A name that leads to a part written before it would empty that part and write over it:
// the split ends before writing, naming both, and the earlier part keeps its bytes.
TEST_F(SplitCommandTest, APartNameLeadingToAnEarlierPartFailsBeforeWritingOverIt) {
    // Two ways to make the name of part 2 lead to part 1 before the split runs.
    struct Link {
        std::string name;
        std::function<void(const std::string& earlier, const std::string& later)> make;
    };
    const Link links[] = {{"SymbolicLink",
                           [](const std::string& earlier, const std::string& later) {
                               // Relative, so Section2.mvr resolves to Section1.mvr in the same
                               // folder.
                               std::filesystem::create_symlink(
                                   std::filesystem::path(earlier).filename(), later);
                           }},
                          {"HardLink", [](const std::string& earlier, const std::string& later) {
                               // A hard link needs part 1 to exist; its old bytes are replaced
                               // when part 1 is written.
                               test::writeFile(earlier, "old");
                               std::filesystem::create_hard_link(earlier, later);
                           }}};
    makeSource(3000);
    for (const Link& link : links) {
        SCOPED_TRACE(link.name);
        if (link.name == "SymbolicLink" && !test::symlinksAvailable()) continue;
        // Parts of the previous round are removed so each link is made afresh.
        for (int n = 1; n <= 3; ++n) std::filesystem::remove(part(n));
        link.make(part(1), part(2));
        page.source = dir.file("source.bin");
        page.partSize = "1";

        const std::optional<Failure> failure = command.run(page);

        // The failure names part 2 as its path and part 1 in its reason; part 1 keeps the first
        // 1024 bytes and part 3 is never made.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->path(), page.folder + "Section2.mvr");
        EXPECT_NE(failure->reason().find(page.folder + "Section1.mvr"), std::string::npos)
            << failure->reason();
        EXPECT_TRUE(page.atRestWithoutBox());
        EXPECT_EQ(test::readFile(part(1)), content.substr(0, 1024));
        EXPECT_FALSE(std::filesystem::exists(part(3)));
    }
}

TEST_F(SplitCommandTest, ASourceThatShrinksWhileBeingCutFails) {
    makeSource(3000);
    page.partSize = "1";
    page.onPosition = [&](std::int64_t position) {
        // Shrunk to 1500 bytes at the start of part 2, the source leaves 1500 - 1024 = 476 bytes
        // for it.
        if (position == 1024) std::filesystem::resize_file(page.source, 1500);
    };
    EXPECT_TRUE(command.run(page));
    EXPECT_TRUE(page.atRestWithoutBox());
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{1024, 476}))
        << "parts written so far stay, the last as far as it got";
}

TEST_F(SplitCommandTest, APartThatCannotBeWrittenInFullFails) {
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "no file size limit on this system";
    makeSource(3000);
    page.partSize = "2";
    {
        // The first part should hold 2048 bytes but stores only 1000, so the split fails there.
        // The limit ends with the block.
        test::FileSizeLimit limit(1000);
        EXPECT_TRUE(command.run(page));
    }
    EXPECT_TRUE(page.atRestWithoutBox());
    EXPECT_EQ(partSizes(), std::vector<std::int64_t>{1000});
}

TEST_F(SplitCommandTest, CutsABlockDeviceByWhereItEnds) {
    makeSource(200 * 1024);
    // A loop device over the 200 KiB source: 204800 bytes give three 65536-byte parts and 8192
    // left over.
    test::LoopDevice device(page.source);
    if (device.path().empty()) GTEST_SKIP() << "no loop device can be attached here";
    page.source = device.path();

    EXPECT_FALSE(command.run(page));

    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{65536, 65536, 65536, 8192}));
    std::string joined;
    for (int n = 1; n <= 4; ++n) joined += test::readFile(part(n));
    EXPECT_EQ(joined, content);
}

// A sparse source of more than 4 GiB, cut into 1 GiB parts that all lead to /dev/null:
// the sizes, positions and counts above 32 bits, without writing gigabytes.
TEST_F(SplitCommandTest, HandlesSourcesBeyondFourGibibytes) {
    if (!test::symlinksAvailable()) GTEST_SKIP() << "the parts need symbolic links to /dev/null";
    constexpr std::int64_t kGiB = std::int64_t{1} << 30;
    // 4 GiB + 5 is 4294967301, past 32 bits; parts of 1048576 KB are 1 GiB, so five parts start at
    // 0 through 4 GiB.
    const std::int64_t size = 4 * kGiB + 5;
    test::makeSparseFile(dir.file("source.bin"), size);
    // Each part leads to /dev/null, so nothing is stored and only the log is compared.
    for (int n = 1; n <= 5; ++n) std::filesystem::create_symlink("/dev/null", part(n));
    page.source = dir.file("source.bin");
    page.folder = dir.prefix();
    page.partSize = "1048576";

    EXPECT_FALSE(command.run(page));

    EXPECT_EQ(page.log,
              (Log{"maximum 4294967301", "disable", "position 0", "position 1073741824",
                   "position 2147483648", "position 3221225472", "position 4294967296",
                   "position 0", "enable",
                   successNotice(5, "1048576") + " [bar 0/4294967301, enabled]", "clear source"}));
}

TEST_F(SplitCommandTest, AcceptsTheLargestPartSizeWithoutOverflow) {
    makeSource(10);
    // The largest 32-bit value in KB, which as bytes exceeds 32 bits; it is still found larger
    // than the 10-byte source.
    page.partSize = "2147483647";
    EXPECT_FALSE(command.run(page));
    EXPECT_EQ(page.boxes().front(), std::string(kLarger) + " [bar 0/0, enabled]");
    EXPECT_EQ(partSizes(), std::vector<std::int64_t>{10});
}

TEST_F(SplitCommandTest, EachStartBeginsAfreshAfterAFailure) {
    makeSource(3000);
    const std::string source = page.source;
    page.partSize = "x";
    // The first run fails on part size x and clears the source field, so the source is set again
    // and the log emptied before the second run.
    EXPECT_TRUE(command.run(page));
    page.source = source;
    page.partSize = "1";
    page.log.clear();
    EXPECT_FALSE(command.run(page));
    // Nothing of the failed run carries over: only the success notice for three parts appears.
    EXPECT_EQ(page.boxes(), Log{successNotice(3, "1") + " [bar 0/3000, enabled]"});
}

}  // namespace
}  // namespace mervaro
