/*
 * Tests reading and writing checksum lists: each line is a hex digest, two spaces and a name,
 * parts first, with the whole marked by "# ". readChecksumText parses text and takes the path only
 * for reporting. It throws a Failure whose item is the 1-based line at fault, or 0 when the fault
 * is the file as a whole. ChecksumReader takes lines one at a time until finish() builds the
 * Checksums, and readChecksumFile reads a file from disk. An unmarked last line counts as the
 * whole unless its name is the next part's, which is how lists of parts alone are told apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/checksums/ChecksumFile.h"
#include "engine/checksums/ChecksumText.h"
#include "tests/engine/Thrown.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

// Two well-formed 64-digit hex digests, used only as distinct values.
const std::string kHash = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const std::string kOther = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// Builds one text-mode line: digest, two spaces, name, newline.
std::string line(const std::string& name, const std::string& hash = kHash) {
    return hash + "  " + name + "\n";
}

TEST(ChecksumTextTest, ReadsWhatItWritesPartsThenTheWholeMarked) {
    const Checksums checksums{
        {{*digestOfHex(kHash), "Section1.mvr"}, {*digestOfHex(kOther), "Section2.mvr"}},
        ChecksumLine{*digestOfHex(kOther), "source file.bin"}};
    const std::string text = checksumText(checksums);
    // Parts come out in their order, and the whole comes last behind "# ".
    EXPECT_EQ(text, line("Section1.mvr") + line("Section2.mvr", kOther) + "# " +
                        line("source file.bin", kOther));
    EXPECT_EQ(readChecksumText(text, "f"), checksums);
}

TEST(ChecksumTextTest, FindsTheWholeMarkedAnywhereOrElseLastAndPassesOverComments) {
    const std::string whole = "# " + line("the whole.bin", kOther);
    const std::string parts = line("Section1.mvr") + line("Section2.mvr");
    // A bare "#", a "# " note, and "#" directly followed by a checksum line are all comments, not
    // the whole.
    const std::string comments = "#\n# made on Tuesday\n#" + line("x");
    // The marked whole is found last, first, after comments or between the parts.
    for (const std::string& text : {parts + whole, whole + parts, comments + parts + whole,
                                    line("Section1.mvr") + whole + line("Section2.mvr")}) {
        const Checksums read = readChecksumText(text, "f");
        ASSERT_EQ(read.parts.size(), 2u) << text;
        EXPECT_EQ(read.parts[1].name, "Section2.mvr") << text;
        EXPECT_EQ(read.whole, (ChecksumLine{*digestOfHex(kOther), "the whole.bin"})) << text;
    }
    // Without a mark, the last line is taken as the whole because its name is not the part after
    // Section2.
    const Checksums earlier = readChecksumText(parts + line("the whole.bin", kOther), "f");
    EXPECT_EQ(earlier.parts.size(), 2u) << "a file without the mark has the whole's line last";
    EXPECT_EQ(earlier.whole->name, "the whole.bin");
}

TEST(ChecksumTextTest, TakesBinaryMarksUpperCaseCarriageReturnsAndAnUnendedLastLine) {
    std::string upper = kHash;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A " *" mark before the name, upper-case hex, CRLF endings, a last line with no newline and a
    // non-ASCII name are all accepted.
    const Checksums read =
        readChecksumText(kHash + " *Section1.mvr\r\n" + upper + "  Раздел файла.bin", "f");
    ASSERT_EQ(read.parts.size(), 1u);
    EXPECT_EQ(read.parts[0].name, "Section1.mvr");
    EXPECT_EQ(hexOf(read.whole->digest), kHash);
    EXPECT_EQ(read.whole->name, "Раздел файла.bin");
    // The colon in "backup 12:30.tar" sits past the second character, so the name is plain and
    // becomes the whole.
    EXPECT_EQ(readChecksumText(kHash + "  a\n" + kHash + "  backup 12:30.tar\n", "f").whole->name,
              "backup 12:30.tar")
        << "a colon after the first letter is no drive";
}

TEST(ChecksumTextTest, RefusesEachFaultNamingItsLine) {
    const std::string first = line("Section1.mvr");
    struct Case {
        std::string what;
        std::string text;
        Reason reason;
        std::int64_t line;
    };
    // item is the line at fault; 0 marks text whose lines leave no part at all, or no lines.
    const Case cases[] = {
        {"a parent's file", first + line("../outside.bin"), Reason::checksumNameNotPlain, 2},
        {"an absolute path", line("/etc/passwd") + first, Reason::checksumNameNotPlain, 1},
        {"a folder's file", first + line("sub/Section2.mvr"), Reason::checksumNameNotPlain, 2},
        {"a Windows path", first + line("..\\outside.bin"), Reason::checksumNameNotPlain, 2},
        {"a drive letter", first + line("C:outside.bin"), Reason::checksumNameNotPlain, 2},
        {"a drive's root", first + line("z:\\outside.bin"), Reason::checksumNameNotPlain, 2},
        {"the parent", first + line(".."), Reason::checksumNameNotPlain, 2},
        {"no name", first + kHash + "  \n", Reason::checksumNameNotPlain, 2},
        {"a control character", first + line("a\tb"), Reason::checksumNameNotPlain, 2},
        {"a NUL", first + line(std::string("a\0b", 3)), Reason::checksumNameNotPlain, 2},
        {"a bad hex digit", first + line("x", "g" + kHash.substr(1)), Reason::checksumLineMalformed,
         2},
        {"a short hash", line("x", kHash.substr(2)) + first, Reason::checksumLineMalformed, 1},
        {"one space", first + kHash + " x\n", Reason::checksumLineMalformed, 2},
        {"a tab", first + kHash + "\t x\n", Reason::checksumLineMalformed, 2},
        {"a blank line", first + "  \n" + first, Reason::checksumLineMalformed, 2},
        {"a line too long", first + line(std::string(2000, 'a')), Reason::checksumLineTooLong, 2},
        {"one line only, no part's", line("x"), Reason::checksumLineMalformed, 0},
        {"the whole only", "# " + line("x"), Reason::checksumLineMalformed, 0},
        {"two wholes", first + "# " + line("x") + "# " + line("y"), Reason::checksumSecondWhole, 3},
        {"a byte order mark after the start", first + "\xEF\xBB\xBF" + first,
         Reason::checksumLineMalformed, 2},
        {"a whole with one space", first + "# " + kHash + " x\n", Reason::checksumLineMalformed, 2},
        {"a whole outside", first + "# " + line("../x"), Reason::checksumNameNotPlain, 2},
        {"nothing", "", Reason::checksumLineMalformed, 0},
    };
    for (const Case& c : cases) {
        // The path "p/f" is only carried into each Failure.
        const Failure failure = test::failureThrownBy([&] { readChecksumText(c.text, "p/f"); });
        EXPECT_EQ(failure.reason, c.reason) << c.what;
        EXPECT_EQ(failure.item, c.line) << c.what;
        EXPECT_EQ(failure.path, "p/f") << c.what;
    }
}

TEST(ChecksumTextTest, RefusesMoreLinesThanASetHasParts) {
    ChecksumReader reader("f");
    const std::string one = line("Section1.mvr");
    // One line without its newline, as addLine takes it.
    const std::string_view text(one.data(), one.size() - 1);
    // kMostChecksumLines lines are accepted; the next one is refused as line kMostChecksumLines +
    // 1.
    for (std::int64_t count = 0; count < kMostChecksumLines; ++count) reader.addLine(text);
    const Failure failure = test::failureThrownBy([&] { reader.addLine(text); });
    EXPECT_EQ(failure.reason, Reason::checksumTooManyLines);
    EXPECT_EQ(failure.item, kMostChecksumLines + 1);
}

// Comments are no parts: a file of many is read through, as sha256sum reads it.
TEST(ChecksumTextTest, CommentsDoNotCountTowardsTheParts) {
    ChecksumReader reader("f");
    // 64 hex digits, 2 spaces and the 12 characters of "Section1.mvr", cutting off the newline.
    reader.addLine(line("Section1.mvr").substr(0, 64 + 2 + 12));
    // One more comment line than the part limit, all accepted because comments are not counted.
    for (std::int64_t count = 0; count <= kMostChecksumLines; ++count) reader.addLine("# note");
    // 64 + 2 + 5 keeps "whole" and drops the newline.
    reader.addLine(std::string("# ") + line("whole").substr(0, 64 + 2 + 5));
    const Checksums read = reader.finish();
    EXPECT_EQ(read.parts.size(), 1u);
    EXPECT_EQ(read.whole->name, "whole");
}

// As "sha256sum -c" takes a file: a byte order mark before the first line (as Windows editors
// and PowerShell write it) and empty lines anywhere are nothing; a file that "sha256sum
// Section*.mvr" wrote, whose last line is the part its place gives, is a list of parts without
// the whole's.
TEST(ChecksumTextTest, TakesAByteOrderMarkEmptyLinesAndAListOfPartsAlone) {
    const std::string parts = line("Section1.mvr") + line("Section2.mvr", kOther);
    const std::string whole = "# " + line("whole.bin");
    struct Case {
        std::string what;
        std::string text;
        std::size_t parts;
        bool whole;
    };
    const Case cases[] = {
        {"a byte order mark", "\xEF\xBB\xBF" + parts + whole, 2, true},
        {"a byte order mark and carriage returns",
         "\xEF\xBB\xBF" + kHash + "  Section1.mvr\r\n" + kHash + "  Section2.mvr\r\n\r\n", 2,
         false},
        {"a last empty line", parts + whole + "\n", 2, true},
        {"empty lines between", "\n" + line("Section1.mvr") + "\n\n" + line("Section2.mvr") + "\n",
         2, false},
        {"parts alone", parts, 2, false},
        {"one part alone", line("Section1.mvr"), 1, false},
        {"a last line that is not the next part's, as earlier versions wrote the whole's",
         parts + line("Section2.mvr"), 2, true},
        {"a last part's name of another number", line("Section1.mvr") + line("Section3.mvr"), 1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Checksums read = readChecksumText(c.text, "f");
        ASSERT_EQ(read.parts.size(), c.parts);
        // In every case, the first part read is Section1.mvr.
        EXPECT_EQ(read.parts[0].name, "Section1.mvr");
        EXPECT_EQ(read.whole.has_value(), c.whole);
    }
}

TEST(ChecksumTextTest, AFileOfOneEndlessLineIsRefusedAtItsStart) {
    test::TempDir dir;
    const std::string path = dir.file("Section.sha256");
    test::writeFile(path, line("Section1.mvr") + std::string(4 << 20, 'a'));
    const Failure failure = test::failureThrownBy([&] { readChecksumFile(path); });
    EXPECT_EQ(failure.reason, Reason::checksumLineTooLong);
    EXPECT_EQ(failure.item, 2);
}

TEST(ChecksumTextTest, AFileIsReadAcrossItsBlocks) {
    test::TempDir dir;
    const std::string path = dir.file("Section.sha256");
    Checksums checksums;
    // 3000 lines of about 80 bytes each, with the two digests alternating, make a file of roughly
    // 240 KB that must read back equal to what was written.
    for (int number = 1; number <= 3000; ++number)
        checksums.parts.push_back({*digestOfHex(number % 2 ? kHash : kOther),
                                   "Section" + std::to_string(number) + ".mvr"});
    checksums.whole = ChecksumLine{*digestOfHex(kOther), "whole"};
    test::writeFile(path, checksumText(checksums));
    EXPECT_EQ(readChecksumFile(path), checksums);
}

}  // namespace
}  // namespace mervaro
