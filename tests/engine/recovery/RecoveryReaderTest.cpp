/*
 * Tests reading a par2 recovery set from files. A hand-built set of packets over one twelve-byte
 * file is read back field by field, read past leading garbage and an extra altered packet, and
 * changed in a field or damaged in its bytes to draw each refusal reason. Other cases check that a
 * recovery slice of another size is left out, and that no files or a symbolic link give no
 * recovery data. When the par2 command is installed, a set par2 itself wrote is read back.
 */
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/recovery/Crc32.h"
#include "engine/recovery/Par2Packet.h"
#include "engine/recovery/RecoverySet.h"
#include "tests/engine/ResultValues.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using par2::BodyWriter;
using par2::PacketType;

// Views the string's characters as bytes without copying, so the string must outlive the span. A
// temporary string passed straight in lives until the end of that full expression.
std::span<const std::byte> bytesOf(const std::string& text) {
    return std::as_bytes(std::span(text));
}

// The packets of a recovery set over one file, each field open to a hostile change before
// the packets are made.
struct HandMadeSet {
    // Every field is public and read only when packets() runs, so a test may change one first. The
    // defaults make two slices of 8 bytes.
    std::string content = "twelve bytes";
    std::string name = "Section1.mvr";
    std::uint64_t sliceSize = 8;
    std::uint32_t fileCount = 1;
    std::uint64_t length = content.size();
    std::int64_t checksumCount = 2;
    std::uint32_t exponent = 0;

    // Built from content and name only, so changing length or fileCount leaves the id as it was.
    Md5Digest id() const { return par2::fileId(md5Of(bytesOf(content)), content.size(), name); }

    // One file id is written whatever fileCount says, so a changed count disagrees with the body
    // that follows.
    std::vector<std::byte> mainBody() const {
        BodyWriter body;
        body.u64(sliceSize);
        body.u32(fileCount);
        body.digest(id());
        return body.body();
    }

    std::vector<std::byte> packets() const {
        // Every packet is tagged with the set id, the MD5 of the main packet's body, so that body
        // must be final before anything is built.
        const Md5Digest setId = md5Of(mainBody());
        std::vector<std::byte> made = par2::packet(PacketType::main, setId, mainBody());
        const auto append = [&](PacketType type, const BodyWriter& body) {
            const auto one = par2::packet(type, setId, body.body());
            made.insert(made.end(), one.begin(), one.end());
        };
        BodyWriter description;
        description.digest(id());
        // par2 describes a file by the digest of all of it and of its first 16 KiB. Twelve bytes
        // make both the same digest of content.
        description.digest(md5Of(bytesOf(content)));
        description.digest(md5Of(bytesOf(content)));
        description.u64(length);
        description.bytes(bytesOf(name));
        description.padToFour();
        append(PacketType::fileDescription, description);
        BodyWriter checksums;
        checksums.digest(id());
        // Slice sizes too large to take part in a test give no checksums worth comparing.
        const std::size_t size = sliceSize <= 8 ? static_cast<std::size_t>(sliceSize) : 8;
        for (std::int64_t slice = 0; slice < checksumCount; ++slice) {
            // Each slice takes its bytes of content, clamped to the content's end, padded with
            // zeros to the slice size. With the defaults, slice 0 is "twelve b" and slice 1 is
            // "ytes" and four zeros, while any slice past the content is all zeros.
            const std::size_t from =
                std::min(static_cast<std::size_t>(slice) * size, content.size());
            std::string bytes = content.substr(from, size);
            bytes.resize(size);
            checksums.digest(md5Of(bytesOf(bytes)));
            checksums.u32(crc32Of(bytesOf(bytes)));
        }
        append(PacketType::sliceChecksums, checksums);
        BodyWriter recovery;
        recovery.u32(exponent);
        // Eight bytes of recovery data match only a slice size of 8.
        recovery.bytes(bytesOf("12345678"));
        append(PacketType::recoverySlice, recovery);
        BodyWriter creator;
        creator.bytes(bytesOf("test"));
        append(PacketType::creator, creator);
        return made;
    }
};

// Always writes to the same name, Section.par2, which is the path each refusal is expected to
// name.
Result<RecoverySet> readBytes(const test::TempDir& folder, std::span<const std::byte> bytes) {
    const std::string path = folder.file("Section.par2");
    test::writeFile(path, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return readRecoverySet({path});
}

TEST(RecoveryReaderTest, ReadsEveryFieldOfAWholeSet) {
    test::TempDir folder;
    const HandMadeSet made;
    const RecoverySet set = test::valueOf(readBytes(folder, made.packets()));
    EXPECT_EQ(set.sliceSize, 8u);
    ASSERT_EQ(set.files.size(), 1u);
    EXPECT_EQ(set.files[0].name, "Section1.mvr");
    EXPECT_EQ(set.files[0].id, made.id());
    EXPECT_EQ(set.files[0].length, 12u);
    EXPECT_EQ(set.files[0].md5, md5Of(bytesOf(made.content)));
    ASSERT_EQ(set.files[0].slices.size(), 2u);
    EXPECT_EQ(set.files[0].slices[1].crc32, crc32Of(bytesOf(std::string("ytes\0\0\0\0", 8))));
    ASSERT_EQ(set.recoverySlices.size(), 1u);
    EXPECT_EQ(set.recoverySlices[0].exponent, 0u);
    EXPECT_EQ(set.recoverySlices[0].path, folder.file("Section.par2"));
    // After the main, description and checksum packets, the slice's header and exponent.
    const std::string file = test::readFile(folder.file("Section.par2"));
    EXPECT_EQ(file.substr(set.recoverySlices[0].offset, 8), "12345678");
}

TEST(RecoveryReaderTest, SkipsGarbageAndUnknownPacketsAroundTheSet) {
    test::TempDir folder;
    // 37 bytes of 'x' come before the set, and an extra packet follows it with one byte
    // overwritten after it is made. The reader must still find the set's one file.
    std::vector<std::byte> bytes(37, std::byte{'x'});
    const auto set = HandMadeSet().packets();
    bytes.insert(bytes.end(), set.begin(), set.end());
    BodyWriter unknown;
    unknown.bytes(bytesOf("what"));
    auto other = par2::packet(PacketType::creator, Md5Digest{}, unknown.body());
    other[48 + 8] = std::byte{'Z'};
    bytes.insert(bytes.end(), other.begin(), other.end());
    EXPECT_EQ(test::valueOf(readBytes(folder, bytes)).files.size(), 1u);
}

// Hostile sets: each change makes what the reader must refuse, and how.
struct HostileCase {
    const char* what;
    // change edits the fields before packets() builds them, and damage edits the built bytes.
    // Either may be empty.
    std::function<void(HandMadeSet&)> change;
    std::function<void(std::vector<std::byte>&)> damage;
    Reason reason;
};

class HostileSetTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileSetTest, IsRefusedWithItsReason) {
    test::TempDir folder;
    HandMadeSet made;
    // An empty std::function is skipped, since calling it would throw.
    if (GetParam().change) GetParam().change(made);
    std::vector<std::byte> bytes = made.packets();
    if (GetParam().damage) GetParam().damage(bytes);
    const Failure failure = test::failureOf(readBytes(folder, bytes));
    EXPECT_EQ(failure.reason, GetParam().reason);
    // Every refusal names the file that was read.
    EXPECT_EQ(failure.path, folder.file("Section.par2"));
}

// Field changes give malformed data or a name that is not plain. Byte damage the case names place
// in the main packet, or no bytes at all, gives noRecoveryData. A cut file or a damaged
// description gives incomplete data. The last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSetTest,
    testing::Values(
        HostileCase{"MainWithWrongMd5",
                    {},
                    [](std::vector<std::byte>& b) { b[20] ^= std::byte{1}; },
                    Reason::noRecoveryData},
        HostileCase{"MainLengthPastTheEnd",
                    {},
                    [](std::vector<std::byte>& b) { b[14] = std::byte{0x7F}; },
                    Reason::noRecoveryData},
        HostileCase{"MainLengthNotFourMultiple",
                    {},
                    [](std::vector<std::byte>& b) { b[8] = std::byte{0x55}; },
                    Reason::noRecoveryData},
        HostileCase{"Truncated",
                    {},
                    [](std::vector<std::byte>& b) { b.resize(b.size() / 3); },
                    Reason::recoveryDataIncomplete},
        HostileCase{"DescriptionWithWrongMd5",
                    {},
                    [](std::vector<std::byte>& b) { b[76 + 16 + 70] ^= std::byte{1}; },
                    Reason::recoveryDataIncomplete},
        HostileCase{"SliceSizeNotFourMultiple",
                    [](HandMadeSet& s) { s.sliceSize = 6; },
                    {},
                    Reason::recoveryDataMalformed},
        HostileCase{"SliceSizeZero",
                    [](HandMadeSet& s) { s.sliceSize = 0; },
                    {},
                    Reason::recoveryDataMalformed},
        HostileCase{"SliceSizeHuge",
                    [](HandMadeSet& s) { s.sliceSize = 1ull << 62; },
                    {},
                    Reason::recoveryDataMalformed},
        HostileCase{"HugeFileCount",
                    [](HandMadeSet& s) { s.fileCount = 0xFFFFFFFF; },
                    {},
                    Reason::recoveryDataMalformed},
        HostileCase{"HugeLength",
                    [](HandMadeSet& s) { s.length = 1ull << 62; },
                    {},
                    Reason::recoveryDataMalformed},
        HostileCase{"ChecksumsOfTooFewSlices",
                    [](HandMadeSet& s) { s.checksumCount = 1; },
                    {},
                    Reason::recoveryDataMalformed},
        HostileCase{"NameUpTheTree",
                    [](HandMadeSet& s) { s.name = "../Section1.mvr"; },
                    {},
                    Reason::recoveryNameNotPlain},
        HostileCase{"NameInAFolder",
                    [](HandMadeSet& s) { s.name = "a/Section1.mvr"; },
                    {},
                    Reason::recoveryNameNotPlain},
        HostileCase{"NameWithBackslash",
                    [](HandMadeSet& s) { s.name = "a\\b"; },
                    {},
                    Reason::recoveryNameNotPlain},
        HostileCase{"NameWithDrive",
                    [](HandMadeSet& s) { s.name = "C:x"; },
                    {},
                    Reason::recoveryNameNotPlain},
        HostileCase{
            "NameDotDot", [](HandMadeSet& s) { s.name = ".."; }, {}, Reason::recoveryNameNotPlain},
        HostileCase{
            "NoBytes", {}, [](std::vector<std::byte>& b) { b.clear(); }, Reason::noRecoveryData}),
    [](const testing::TestParamInfo<HostileCase>& param) { return param.param.what; });

TEST(RecoveryReaderTest, ARecoverySliceOfAnotherSizeIsNotTheSets) {
    test::TempDir folder;
    HandMadeSet made;
    // With slices of 4, twelve bytes need three checksums, but the recovery data is still 8 bytes,
    // so the set reads with no recovery slice.
    made.sliceSize = 4;
    made.checksumCount = 3;
    EXPECT_TRUE(test::valueOf(readBytes(folder, made.packets())).recoverySlices.empty());
}

TEST(RecoveryReaderTest, NoFilesIsNoRecoveryData) {
    // An empty list of paths is refused with noRecoveryData.
    EXPECT_EQ(test::failureOf(readRecoverySet({})).reason, Reason::noRecoveryData);
}

TEST(RecoveryReaderTest, ALinkIsNotRead) {
    if (!test::symlinksAvailable()) GTEST_SKIP() << "no symbolic links here";
    test::TempDir folder;
    const auto bytes = HandMadeSet().packets();
    test::writeFile(folder.file("elsewhere"),
                    std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Section.par2 is a link to a file of good packets, and it must still be refused.
    ASSERT_TRUE(test::makeLink(folder.file("elsewhere"), folder.file("Section.par2")));
    EXPECT_EQ(test::failureOf(readRecoverySet({folder.file("Section.par2")})).reason,
              Reason::noRecoveryData);
}

// par2 is the judge of the format: what it writes, the reader reads as it describes it.
TEST(RecoveryReaderTest, ReadsWhatPar2Wrote) {
    // Any non-zero result from std::system, including a shell that cannot run par2, skips the
    // test.
    if (std::system("par2 --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the par2 command is not installed";
    test::TempDir folder;
    std::string content;
    for (int index = 0; index < 5000; ++index) content += static_cast<char>(index * 7 % 251);
    test::writeFile(folder.file("Section1.mvr"), content);
    test::writeFile(folder.file("Section2.mvr"), content.substr(0, 1234));
    // par2 writes slices of 1024 bytes and three recovery blocks for both files, into Section.par2
    // and its volume files, working in the quoted folder.
    const std::string command = "cd '" + folder.path().string() +
                                "' && par2 create -q -q -s1024 -c3 Section.par2 Section1.mvr "
                                "Section2.mvr >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> paths{folder.file("Section.par2")};
    // Volume files are found by ".vol" in their names and added after the main file.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().find(".vol") != std::string::npos)
            paths.push_back(entry.path().string());
    const RecoverySet set = test::valueOf(readRecoverySet(paths));
    EXPECT_EQ(set.sliceSize, 1024u);
    ASSERT_EQ(set.files.size(), 2u);
    for (const RecoveryFile& file : set.files) {
        const std::string bytes = test::readFile(folder.file(file.name));
        EXPECT_EQ(file.length, bytes.size());
        EXPECT_EQ(file.md5, md5Of(bytesOf(bytes)));
        EXPECT_EQ(file.id, par2::fileId(md5Of(bytesOf(bytes)), bytes.size(), file.name));
        // 5000 bytes make (5000 + 1023) / 1024 = 5 slices, and 1234 bytes make 2.
        EXPECT_EQ(file.slices.size(), (bytes.size() + 1023) / 1024);
        std::string first = bytes.substr(0, 1024);
        // Both files are at least 1024 bytes long, so the first slice is whole and the resize adds
        // nothing.
        first.resize(1024);
        EXPECT_EQ(file.slices[0].md5, md5Of(bytesOf(first)));
        EXPECT_EQ(file.slices[0].crc32, crc32Of(bytesOf(first)));
    }
    ASSERT_EQ(set.recoverySlices.size(), 3u);
    // With -c3 the exponents are 0, 1 and 2, and each is expected at the index equal to it.
    for (std::uint32_t exponent = 0; exponent < 3; ++exponent)
        EXPECT_EQ(set.recoverySlices[exponent].exponent, exponent);
}

}  // namespace
}  // namespace mervaro
