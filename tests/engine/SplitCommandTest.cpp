/*
 * Tests the split command on real files: how it cuts a source into SectionN.mvr parts, what it
 * reports to the progress as it goes, and how it refuses or fails. The fixture owns a temporary
 * folder, a request with a 64 KB part size, and a recorder. makeSource must run first, since it
 * writes the source and points the request's source and prefix at the folder. part and partSizes
 * read back what a run left, stopping at the first missing number. Parameterised suites cover
 * part-size texts and failure cases, each case holding its own setup and expectations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Failure.h"
#include "engine/SplitCommand.h"
#include "engine/sets/PartSet.h"
#include "tests/engine/ResultValues.h"
#include "tests/engine/Places.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/engine/SetMaking.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::expectDone;
using test::failureOf;
using test::partSizeOf;
using test::RecordingProgress;
using test::TempDir;
using Log = RecordingProgress::Log;

class SplitCommandTest : public ::testing::Test {
public:
    // A source of the given size in the temporary folder, with the request pointed at it.
    std::string makeSource(std::int64_t size) {
        // The content is kept so tests can compare the joined parts, and the untouched source,
        // against it.
        content = test::patternBytes(size);
        test::writeFile(dir.file("source.bin"), content);
        request.source = dir.file("source.bin");
        // The prefix carries the folder's separator, so parts are written inside the folder rather
        // than beside it.
        request.partPrefix = dir.prefix();
        return request.source;
    }

    // As the split names it from the request's prefix, separator and all.
    std::string part(int number) const {
        return dir.prefix() + "Section" + std::to_string(number) + ".mvr";
    }

    // The sizes of Section1.mvr, Section2.mvr, … as far as they run without a gap.
    std::vector<std::int64_t> partSizes() const {
        std::vector<std::int64_t> sizes;
        // Stops at the first missing number, so a part after a gap is not counted. is_regular_file
        // also stops at a folder standing where a part would be.
        for (int n = 1; std::filesystem::is_regular_file(part(n)); ++n)
            sizes.push_back(static_cast<std::int64_t>(std::filesystem::file_size(part(n))));
        return sizes;
    }

    // Every run shares the fixture's recorder, so a second run appends to its log unless the test
    // clears it first.
    Outcome run() { return split(request, progress); }

    TempDir dir;
    // The default is read as the window reads its field: "64" becomes 65536 bytes.
    SplitRequest request{{}, {}, partSizeOf("64")};
    RecordingProgress progress;
    std::string content;
};

TEST_F(SplitCommandTest, CutsIntoPartsAdvancingAtTheStartOfEachPart) {
    // Three full 65536-byte parts and a fourth of 5 bytes.
    const std::int64_t size = 3 * 65536 + 5;
    makeSource(size);

    const Outcome outcome = run();

    expectDone(outcome, 4, size);
    // One advance as each part begins, counting the parts finished so far, and a last one at the
    // end. Parts this small get no reports inside them.
    EXPECT_EQ(progress.log, (Log{"started 196613/4", "at 0/0", "at 65536/1", "at 131072/2",
                                 "at 196608/3", "at 196613/4"}));
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{65536, 65536, 65536, 5}));
    std::string joined;
    for (int n = 1; n <= 4; ++n) joined += test::readFile(part(n));
    EXPECT_EQ(joined, content);
}

// partSize is the field's text in kilobytes, not bytes; partLarger expects the " larger" mark on
// the start line.
struct SizeCase {
    std::int64_t sourceSize;
    std::string partSize;
    std::vector<std::int64_t> parts;
    bool partLarger;

    friend void PrintTo(const SizeCase& c, std::ostream* out) {
        *out << c.sourceSize << " bytes in parts of '" << c.partSize << "' KB";
    }
};

class SplitSizesTest : public SplitCommandTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SplitSizesTest, WritesTheExpectedPartsAndSaysWhetherAPartIsLargerThanTheSource) {
    const SizeCase& c = GetParam();
    makeSource(c.sourceSize);
    // Set after makeSource, which leaves the part size alone.
    request.partSize = partSizeOf(c.partSize);

    const Outcome outcome = run();

    const auto parts = static_cast<std::int64_t>(c.parts.size());
    expectDone(outcome, parts, c.sourceSize);
    ASSERT_FALSE(progress.log.empty());
    // Only the first and last lines are checked, since the advances in between depend on the part
    // count.
    EXPECT_EQ(progress.log.front(), "started " + std::to_string(c.sourceSize) + "/" +
                                        std::to_string(parts) + (c.partLarger ? " larger" : ""));
    EXPECT_EQ(progress.log.back(),
              "at " + std::to_string(c.sourceSize) + "/" + std::to_string(parts));
    EXPECT_EQ(partSizes(), c.parts);
}

// Sizes are in kilobytes of 1024 bytes: 3000 bytes in 1 KB parts are 1024, 1024 and 952. A zero or
// negative size with an empty source still ends done, while the same sizes with a 3000-byte source
// fail as too small in the failure cases.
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
        SizeCase{2048, "002", {2048}, false}));            // and leading zeros

TEST_F(SplitCommandTest, AnEmptySourceOrPrefixIsMissingInputAndTouchesNothing) {
    makeSource(10);
    struct Case {
        // A pointer to member lets one loop blank either field of the request.
        std::string SplitRequest::*field;
        InputMissing::Input input;
    };
    for (const Case& c : {Case{&SplitRequest::source, InputMissing::Input::source},
                          Case{&SplitRequest::partPrefix, InputMissing::Input::partPrefix}}) {
        // A copy, so the fixture's request keeps both fields for the next case.
        SplitRequest empty = request;
        empty.*c.field = "";
        RecordingProgress quiet;
        const Outcome outcome = split(empty, quiet);
        const auto* missing = std::get_if<InputMissing>(&outcome);
        ASSERT_TRUE(missing) << test::describe(outcome);
        EXPECT_EQ(missing->input, c.input);
        // Missing input is refused before any progress report, so this recorder stays empty.
        EXPECT_TRUE(quiet.log.empty());
    }
    // Neither case may create a part; only source.bin is in the folder.
    EXPECT_TRUE(partSizes().empty());
}

// A number of parts instead of a size: the source's share, rounded up, which a small source
// fills in fewer; the parts given to the progress are those it makes.
TEST_F(SplitCommandTest, ANumberOfPartsSharesTheSourceAmongThem) {
    struct Case {
        std::int64_t sourceSize;
        std::int64_t count;
        std::vector<std::int64_t> parts;
    };
    // For example, 7 bytes in 3 parts give a share of 3, rounded up from 7/3, so the parts are 3,
    // 3 and 1. With 2 bytes in 3, a share of 1 fills only two parts.
    for (const Case& c : {Case{0, 3, {0}}, Case{2, 3, {1, 1}}, Case{3, 3, {1, 1, 1}},
                          Case{7, 3, {3, 3, 1}}, Case{9, 3, {3, 3, 3}}, Case{10, 1, {10}}}) {
        // Removes the previous case's parts; otherwise partSizes would read leftovers past this
        // case's last part.
        for (int n = 1; n <= 3; ++n) std::filesystem::remove(part(n));
        makeSource(c.sourceSize);
        // The size is cleared so that the count is the only measure given.
        request.partSize = std::nullopt;
        request.partCount = c.count;
        expectDone(run(), static_cast<std::int64_t>(c.parts.size()), c.sourceSize);
        EXPECT_EQ(partSizes(), c.parts) << c.sourceSize << " in " << c.count;
    }
    // A count of zero leaves no share to compute and fails with the reason a part size of zero
    // gets.
    request.partCount = 0;
    const Outcome none = run();
    const auto* failure = std::get_if<Failure>(&none);
    ASSERT_TRUE(failure) << test::describe(none);
    EXPECT_EQ(failure->reason, Reason::partSizeTooSmall);
}

TEST_F(SplitCommandTest, APrefixWithoutSeparatorWritesBesideTheFolder) {
    makeSource(10);
    std::filesystem::create_directory(dir.file("parts"));
    // With no trailing separator, the prefix is joined to the name as text.
    request.partPrefix = dir.file("parts");
    expectDone(run(), 1, 10);
    EXPECT_EQ(test::readFile(dir.file("partsSection1.mvr")), content);
}

TEST_F(SplitCommandTest, LeavesHigherNumberedPartsOfAnEarlierSplitAlone) {
    makeSource(1024);
    // Leftovers from an earlier split: part 1 is in this split's way, and part 2 lies beyond its
    // only part.
    test::writeFile(part(1), "earlier");
    test::writeFile(part(2), "earlier");
    request.partSize = partSizeOf("1");
    // 1024 bytes in 1 KB parts make exactly one part, so Section2.mvr is never opened.
    expectDone(run(), 1, 1024);
    EXPECT_EQ(test::readFile(part(1)), content);
    EXPECT_EQ(test::readFile(part(2)), "earlier");
}

TEST_F(SplitCommandTest, UsesAPartSizeAboveTheUpDownsRange) {
    makeSource(200 * 1024 + 1);
    // 101 KB is 103424 bytes. The 204801-byte source leaves 101377 bytes, which is 99 KB and one
    // byte, for the second part.
    request.partSize = partSizeOf("101");
    expectDone(run(), 2, 200 * 1024 + 1);
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{101 * 1024, 99 * 1024 + 1}));
}

TEST_F(SplitCommandTest, ReadsASourceThatCannotBeWritten) {
    makeSource(3000);
    // The guard keeps the source unwritable while it lives, so the split must open it for reading
    // only.
    test::UnwritableFile guard(request.source);
    if (!guard.unwritable()) GTEST_SKIP() << "this file system cannot make a file unwritable";
    request.partSize = partSizeOf("1");
    expectDone(run(), 3, 3000);
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{1024, 1024, 952}));
}

// What the failure must say: its operation, its path and its reason; for the system's
// reasons, the system's words for them.
struct Expected {
    Operation operation;
    // A function of the fixture, since the temporary folder's path is only known once the test
    // runs.
    std::function<std::string(const SplitCommandTest&)> path;
    Reason reason;
    // Given the failure's path; left empty where the system's words are not checked.
    std::function<std::string(const std::string& path)> systemWords;
};

// Failures of the part size name no path.
std::string noPath(const SplitCommandTest&) { return ""; }

Expected notANumber() {
    return {Operation::convertPartSize, noPath, Reason::partSizeNotANumber, {}};
}

// A part size that is too small fails with no file operation under way.
Expected tooSmall() { return {Operation::none, noPath, Reason::partSizeTooSmall, {}}; }

struct FailureCase {
    std::string name;
    // Runs after makeSource and the 1 KB part size, and may change the folder or the request, or
    // skip the test.
    std::function<void(SplitCommandTest&, SplitRequest&)> arrange;
    std::vector<std::int64_t> partsLeft;  // what stays on disk afterwards
    Expected expected;
    // Whether the split had found its work and started before it failed.
    bool started = false;

    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class SplitFailureTest : public SplitCommandTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SplitFailureTest, HandsBackTheFailureWithWhatAndWhereAndLeavesAPrefixOfParts) {
    const FailureCase& c = GetParam();
    makeSource(3000);
    request.partSize = partSizeOf("1");
    c.arrange(*this, request);
    // GTEST_SKIP inside the arrange lambda returns only from the lambda, so the test checks for
    // the skip and returns itself.
    if (IsSkipped()) return;

    const Failure failure = failureOf(run());

    EXPECT_EQ(failure.operation, c.expected.operation);
    EXPECT_EQ(failure.path, c.expected.path(*this));
    EXPECT_EQ(failure.reason, c.expected.reason);
    if (c.expected.systemWords) {
        EXPECT_EQ(systemReason(failure.systemCode), c.expected.systemWords(failure.path));
    }
    // Failures found while checking the request come before the start report, and failures while
    // creating parts come after it, as the cases' started flags expect.
    EXPECT_EQ(progress.wasStarted(), c.started);
    EXPECT_EQ(partSizes(), c.partsLeft);
    EXPECT_EQ(test::readFile(dir.file("source.bin")), content) << "the source is never harmed";
}

// Devices and kernel files are the system's own on POSIX systems; Windows has no such names.
#ifdef _WIN32
constexpr bool kPosixDevices = false;
#else
constexpr bool kPosixDevices = true;
#endif

// Builds a case for a source that opens but has no size to measure. Off POSIX the arrange step
// skips the test.
FailureCase unmeasurable(std::string name, std::string path) {
    FailureCase c{std::move(name),
                  [path](SplitCommandTest&, SplitRequest& r) {
                      if (!kPosixDevices) GTEST_SKIP() << path << " is no device here";
                      r.source = path;
                  },
                  {},
                  {Operation::open,
                   [path](const SplitCommandTest&) { return path; },
                   Reason::sizeUnknown,
                   {}}};
    return c;
}

// Every case starts from 3000 bytes in 1 KB parts, which would be 1024, 1024 and 952 bytes, so
// partsLeft shows how far each case got. The last argument names each test after its case's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitFailureTest,
    ::testing::Values(
        FailureCase{"MissingSource",
                    [](SplitCommandTest&, SplitRequest& r) { r.source += ".missing"; },
                    {},
                    {Operation::open,
                     [](const SplitCommandTest& f) { return f.dir.file("source.bin.missing"); },
                     Reason::system, test::missingFileReason}},
        FailureCase{"TrailingBlank",
                    [](SplitCommandTest&, SplitRequest& r) { r.partSize = partSizeOf("1 "); },
                    {},
                    notANumber()},
        FailureCase{"InnerBlank",
                    [](SplitCommandTest&, SplitRequest& r) { r.partSize = partSizeOf("1 0"); },
                    {},
                    notANumber()},
        FailureCase{"BlanksOnly",
                    [](SplitCommandTest&, SplitRequest& r) { r.partSize = partSizeOf("  "); },
                    {},
                    notANumber()},
        FailureCase{
            "MissingFolder",
            [](SplitCommandTest&, SplitRequest& r) { r.partPrefix += "no-folder/"; },
            {},
            {Operation::create,
             [](const SplitCommandTest& f) { return f.dir.prefix() + "no-folder/Section1.mvr"; },
             // Windows says the path, not the file, is not found.
             Reason::system,
             {}},
            true},
        // Neither fills a part: stopped before any part is written instead of looping.
        FailureCase{"ZeroPartSize",
                    [](SplitCommandTest&, SplitRequest& r) { r.partSize = partSizeOf("0"); },
                    {},
                    tooSmall()},
        FailureCase{"NegativePartSize",
                    [](SplitCommandTest&, SplitRequest& r) { r.partSize = partSizeOf("-5"); },
                    {},
                    tooSmall()},
        // Each of these would open, and be cut into one empty part.
        FailureCase{
            "FolderAsSource",
            [](SplitCommandTest& f, SplitRequest& r) {
                // A part from before that must survive: its 7 bytes, "earlier", are the {7} left
                // on disk.
                test::writeFile(f.part(1), "earlier");
                std::filesystem::create_directory(f.dir.file("folder"));
                r.source = f.dir.file("folder");
                r.partSize = partSizeOf("64");
            },
            {7},
            {Operation::open, [](const SplitCommandTest& f) { return f.dir.file("folder"); },
             Reason::system, [](const std::string&) { return test::folderReason(); }}},
        FailureCase{"PipeWithoutWriter",
                    [](SplitCommandTest& f, SplitRequest& r) {
                        r.source = f.dir.file("pipe");
                        // A FIFO has no size to measure, so the split must refuse it rather than
                        // cut it.
                        if (!test::makeFifo(r.source)) GTEST_SKIP() << "no FIFOs";
                    },
                    {},
                    {Operation::open,
                     [](const SplitCommandTest& f) { return f.dir.file("pipe"); },
                     Reason::sizeUnknown,
                     {}}},
        unmeasurable("CharacterDevice", "/dev/zero"),
        unmeasurable("KernelFileThatReportsNoSize", "/proc/self/status"),
        FailureCase{"PartCannotBeCreated",
                    [](SplitCommandTest& f, SplitRequest&) {
                        // A folder stands at part 2's name. Part 1 is written in full, then
                        // creating part 2 fails, which leaves {1024}.
                        std::filesystem::create_directory(f.part(2));
                    },
                    {1024},
                    {Operation::create, [](const SplitCommandTest& f) { return f.part(2); },
                     Reason::system, [](const std::string&) { return test::folderReason(); }},
                    true},
        // Found before anything is written, not when part 2's turn comes.
        FailureCase{"PartPathIsTheSource",
                    [](SplitCommandTest& f, SplitRequest&) {
                        // The hard link makes Section2.mvr the same file as the source under
                        // another name, so the check must compare files, not names.
                        std::filesystem::create_hard_link(f.dir.file("source.bin"), f.part(2));
                    },
                    {},
                    {Operation::create,
                     [](const SplitCommandTest& f) { return f.part(2); },
                     Reason::isTheSource,
                     {}}},
        FailureCase{"PartPathIsTheSourceSpelledOtherwise",
                    [](SplitCommandTest& f, SplitRequest& r) {
                        if (!test::symlinksAvailable()) GTEST_SKIP() << "no symbolic links";
                        // The source now lives under part 1's name, and source.bin is a symbolic
                        // link to it, so its 3000 bytes stay on disk as part 1.
                        std::filesystem::rename(r.source, f.part(1));
                        std::filesystem::create_symlink(f.part(1), r.source);
                        // The "./" spells the folder differently, so part 1's path no longer
                        // matches the source's path as text.
                        r.partPrefix = f.dir.prefix() + "./";
                    },
                    {3000},
                    {Operation::create,
                     [](const SplitCommandTest& f) { return f.dir.prefix() + "./Section1.mvr"; },
                     Reason::isTheSource,
                     {}}}),
    [](const auto& tested) { return tested.param.name; });

// A name that leads to a part written before it would empty that part and write over it:
// the split ends before writing, naming both, and the earlier part keeps its bytes.
TEST_F(SplitCommandTest, APartNameLeadingToAnEarlierPartFailsBeforeWritingOverIt) {
    struct Link {
        std::string name;
        std::function<void(const std::string& earlier, const std::string& later)> make;
    };
    const Link links[] = {{"SymbolicLink",
                           [](const std::string& earlier, const std::string& later) {
                               // The target is relative, so Section2.mvr leads to Section1.mvr in
                               // the same folder.
                               std::filesystem::create_symlink(
                                   std::filesystem::path(earlier).filename(), later);
                           }},
                          {"HardLink", [](const std::string& earlier, const std::string& later) {
                               // A hard link needs an existing file, so part 1 gets "old" first;
                               // the split then writes its own first part over it.
                               test::writeFile(earlier, "old");
                               std::filesystem::create_hard_link(earlier, later);
                           }}};
    makeSource(3000);
    for (const Link& link : links) {
        SCOPED_TRACE(link.name);
        // Symbolic links are passed over where unavailable; the hard-link case still runs.
        if (link.name == "SymbolicLink" && !test::symlinksAvailable()) continue;
        // Clears the previous link's parts so each case starts with no parts on disk.
        for (int n = 1; n <= 3; ++n) std::filesystem::remove(part(n));
        link.make(part(1), part(2));
        request.partSize = partSizeOf("1");
        // Cleared so the log holds only this run's reports.
        progress.log.clear();

        const Failure failure = failureOf(run());

        EXPECT_EQ(failure.operation, Operation::create);
        EXPECT_EQ(failure.path, request.partPrefix + "Section2.mvr");
        EXPECT_EQ(failure.reason, Reason::isAnEarlierPart);
        EXPECT_EQ(failure.detail, request.partPrefix + "Section1.mvr");
        // Part 1 is written and reported, and the failure comes at part 2's turn, before any
        // advance for part 2.
        EXPECT_EQ(progress.log, (Log{"started 3000/3", "at 0/0", "at 1024/1"}));
        EXPECT_EQ(test::readFile(part(1)), content.substr(0, 1024));
        EXPECT_FALSE(std::filesystem::exists(part(3)));
    }
}

// What a folder holds, name by name: what a refused command leaves as it was.
std::map<std::string, std::string> contentsOf(const std::string& folder) {
    // Keyed by name, so comparing two maps compares names and bytes regardless of the order in
    // which the directory is listed.
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(test::fsPath(folder)))
        contents[test::utf8(entry.path().filename())] = test::readFile(test::utf8(entry.path()));
    return contents;
}

// A split refused for its source has changed nothing: the set already in the folder and its
// checksum file are as they were, whichever of the names the split would write the source is.
TEST_F(SplitCommandTest, ASplitRefusedForItsSourceHasChangedNothing) {
    const std::string parts = dir.prefix() + "parts/";
    struct Case {
        std::string what;
        std::function<std::string()> source;
        bool checksums;
        std::string refused;
    };
    // Each case makes the source a file of the set already in the folder, either by its own name
    // or through a hard link.
    const Case cases[] = {
        {"part 3 of the set, which the split would write as its part 3",
         [&] { return parts + "Section3.mvr"; }, false, "Section3.mvr"},
        {"a hard link to part 2",
         [&] {
             std::filesystem::create_hard_link(test::fsPath(parts + "Section2.mvr"),
                                               test::fsPath(dir.file("elsewhere.bin")));
             return dir.file("elsewhere.bin");
         },
         false, "Section2.mvr"},
        {"the checksum file, which the split would write again",
         [&] { return parts + "Section.sha256"; }, true, "Section.sha256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder, removing the previous case's set and link.
        std::filesystem::remove_all(test::fsPath(parts));
        std::filesystem::remove(test::fsPath(dir.file("elsewhere.bin")));
        std::filesystem::create_directory(test::fsPath(parts));
        // A 4196-byte source cut into 1 KB parts gives five parts and a checksum file; this set is
        // what the refused split must leave alone.
        test::splitInto(makeSource(4 * 1024 + 100), parts, 1024, true);
        const std::map<std::string, std::string> before = contentsOf(parts);
        // Called after the set exists, since the cases name its files.
        request.source = c.source();
        request.partPrefix = parts;
        // With 256-byte parts, a 1024-byte part used as the source would be cut into four,
        // Section1.mvr to Section4.mvr, so parts 2 and 3 are among the names the split would
        // write.
        request.partSize = 256;
        request.checksums = c.checksums;
        progress.log.clear();

        const Failure failure = failureOf(run());

        EXPECT_EQ(failure.operation, Operation::create);
        EXPECT_EQ(failure.path, parts + c.refused);
        EXPECT_EQ(failure.reason, Reason::isTheSource);
        // The refusal comes before the start report, and the unchanged contents show that no file
        // in the set was opened for writing.
        EXPECT_FALSE(progress.wasStarted());
        EXPECT_EQ(contentsOf(parts), before);
    }
}

// A part name, or an earlier checksum file, that is a link leading nowhere makes no file where
// it leads: the checksum file is taken away as any earlier one, the part refused at its turn.
TEST_F(SplitCommandTest, ALinkThatLeadsNowhereMakesNoFileWhereItLeads) {
    const std::string parts = dir.prefix() + "parts/";
    std::filesystem::create_directory(test::fsPath(parts));
    std::filesystem::create_directory(test::fsPath(dir.file("elsewhere")));
    // A relative link stands in place of the checksum file and leads to a file in the elsewhere
    // folder that does not exist.
    if (!test::makeLink("../elsewhere/sums", parts + "Section.sha256"))
        GTEST_SKIP() << "no symbolic links here";
    makeSource(3000);
    request.partPrefix = parts;
    request.partSize = 1024;
    request.checksums = true;

    // The run succeeds; the link is replaced by a real checksum file, and nothing appears in the
    // elsewhere folder.
    expectDone(run(), 3, 3000);
    EXPECT_FALSE(std::filesystem::is_symlink(test::fsPath(parts + "Section.sha256")));
    EXPECT_TRUE(std::filesystem::is_empty(test::fsPath(dir.file("elsewhere"))));

    // After the first run the three parts exist, and part 2 is swapped for a link that leads
    // nowhere.
    std::filesystem::remove(test::fsPath(parts + "Section2.mvr"));
    ASSERT_TRUE(test::makeLink("../elsewhere/part.bin", parts + "Section2.mvr"));
    const Failure failure = failureOf(run());
    EXPECT_EQ(failure.operation, Operation::create);
    EXPECT_EQ(failure.path, parts + "Section2.mvr");
    EXPECT_EQ(failure.reason, Reason::danglingLink);
    EXPECT_TRUE(std::filesystem::is_empty(test::fsPath(dir.file("elsewhere"))));
}

// A name too long for any file names no earlier checksum file: a split that writes none goes
// on, and one that would write one is refused before its first part.
TEST_F(SplitCommandTest, AChecksumFileNameTooLongForAnyFileRefusesOnlyASplitThatWritesOne) {
#ifdef _WIN32
    GTEST_SKIP() << "Wine tells a name too long for its file system as one not found";
#endif
    makeSource(3000);
    // 254 bytes with "Section1.mvr", 256 with "Section.sha256".
    request.partPrefix = dir.prefix() + std::string(242, 'n');
    request.partSize = 1024;
    request.checksums = true;
    // With checksums on, the checksum file's name is the one that is too long. It is refused
    // before the start report and before Section1.mvr is made.
    const Failure failure = failureOf(run());
    EXPECT_EQ(failure.operation, Operation::create);
    EXPECT_EQ(failure.path, request.partPrefix + "Section.sha256");
    EXPECT_EQ(systemReason(failure.systemCode), "File name too long");
    EXPECT_FALSE(progress.wasStarted());
    EXPECT_FALSE(std::filesystem::exists(request.partPrefix + "Section1.mvr"));

    // Without checksums every name fits, so the same prefix now splits in full and its set can be
    // found.
    request.checksums = false;
    expectDone(run(), 3, 3000);
    EXPECT_EQ(test::valueOf(findPartSet(request.partPrefix)).parts.size(), 3u);
}

TEST_F(SplitCommandTest, ASourceThatShrinksWhileBeingCutFails) {
    makeSource(3000);
    request.partSize = partSizeOf("1");
    // At the start of part 2, when 1024 bytes are done, the source is cut to 1500 bytes while the
    // split is still running.
    progress.onAdvanced = [&](const Position& position) {
        if (position.bytes == 1024) std::filesystem::resize_file(request.source, 1500);
    };
    // Part 2 wants 1024 bytes, but only 476 remain after the 1024 already read, so reading ends
    // early.
    const Failure failure = failureOf(run());
    EXPECT_EQ(failure.operation, Operation::read);
    EXPECT_EQ(failure.path, request.source);
    EXPECT_EQ(failure.reason, Reason::endedEarly);
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{1024, 476}))
        << "parts written so far stay, the last as far as it got";
}

TEST_F(SplitCommandTest, APartThatCannotBeWrittenInFullFails) {
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "no file size limit on this system";
    makeSource(3000);
    request.partSize = partSizeOf("2");
    Outcome outcome;
    {
        // Scoped so the limit is lifted before the checks read the parts.
        test::FileSizeLimit limit(1000);
        outcome = run();
    }
    const Failure failure = failureOf(outcome);
    EXPECT_EQ(failure.operation, Operation::write);
    EXPECT_EQ(failure.path, part(1));
    EXPECT_EQ(failure.reason, Reason::system);
    EXPECT_EQ(systemReason(failure.systemCode), "File too large");
    // Part 1 wants 2048 bytes, but the limit stops it at 1000.
    EXPECT_EQ(partSizes(), std::vector<std::int64_t>{1000});
}

TEST_F(SplitCommandTest, CutsABlockDeviceByWhereItEnds) {
    makeSource(200 * 1024);
    // The loop device presents the source file as a block device.
    test::LoopDevice device(request.source);
    if (device.path().empty()) GTEST_SKIP() << "no loop device can be attached here";
    request.source = device.path();

    expectDone(run(), 4, 200 * 1024);

    // 204800 bytes in 64 KB parts: three full parts and 8192 bytes.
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
    const std::int64_t size = 4 * kGiB + 5;
    test::makeSparseFile(dir.file("source.bin"), size);
    // Five links to /dev/null take the parts' names, so the parts are written through them and
    // nothing large lands on disk.
    for (int n = 1; n <= 5; ++n) std::filesystem::create_symlink("/dev/null", part(n));
    request.source = dir.file("source.bin");
    request.partPrefix = dir.prefix();
    // 1048576 KB is 1 GiB.
    request.partSize = partSizeOf("1048576");

    expectDone(run(), 5, size);

    // Each part told as it begins, then every 4 MiB within it.
    Log expected{"started 4294967301/5"};
    // Each of the four full parts is reported at its start and then every 4 MiB, which makes 256
    // reports per part, each counting the parts finished so far.
    for (std::int64_t number = 0; number < 4; ++number)
        for (std::int64_t into = 0; into < kGiB; into += 4 * test::kMiB)
            expected.push_back("at " + std::to_string(number * kGiB + into) + "/" +
                               std::to_string(number));
    // The fifth part holds 5 bytes and is reported at its start, 4294967296, and then at the end.
    expected.insert(expected.end(), {"at 4294967296/4", "at 4294967301/5"});
    EXPECT_EQ(progress.log, expected);
}

// A part far larger than the stretch between reports moves the bar within it.
TEST_F(SplitCommandTest, APartIsToldAsItFillsNotOnlyAsItBegins) {
    makeSource(10 * test::kMiB);
    request.partSize = partSizeOf("16384");
    expectDone(run(), 1, 10 * test::kMiB);
    // Reports come at 0, 4 MiB and 8 MiB within the only part with no part finished yet, and then
    // at the end with one part finished.
    EXPECT_EQ(progress.log, (Log{"started 10485760/1 larger", "at 0/0", "at 4194304/0",
                                 "at 8388608/0", "at 10485760/1"}));
}

TEST_F(SplitCommandTest, AcceptsTheLargestPartSizeWithoutOverflow) {
    makeSource(10);
    // The largest 32-bit count, 2199023254528 bytes, must still compare as larger than a 10-byte
    // source.
    request.partSize = partSizeOf("2147483647");
    expectDone(run(), 1, 10);
    EXPECT_EQ(progress.log.front(), "started 10/1 larger");
    EXPECT_EQ(partSizes(), std::vector<std::int64_t>{10});
}

TEST_F(SplitCommandTest, EachStartBeginsAfreshAfterAFailure) {
    makeSource(3000);
    // "x" reads as no number, and the split fails for that reason.
    request.partSize = partSizeOf("x");
    EXPECT_EQ(failureOf(run()).reason, Reason::partSizeNotANumber);
    request.partSize = partSizeOf("1");
    // Cleared so that the front line belongs to the second run, which must start and finish as if
    // the failed run had never happened.
    progress.log.clear();
    expectDone(run(), 3, 3000);
    EXPECT_EQ(progress.log.front(), "started 3000/3");
}

}  // namespace
}  // namespace mervaro
