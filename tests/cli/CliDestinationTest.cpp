// The join's destination as users get it wrong: left out, so that part 1 takes its place, or
// an existing file named before sources that are not there.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "CliRun.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::CliRun;
using test::runCli;

class DestinationTest : public test::CliTest {
protected:
    // The parts from number `from` to `to`, in number order or as a glob lists them.
    std::vector<std::string> parts(int from, int to, bool glob) const {
        std::vector<std::string> names;
        for (int number = from; number <= to; ++number) names.push_back(part(number));
        if (glob) std::sort(names.begin(), names.end());
        return names;
    }
};

// "join Section*.mvr" in a folder of parts: the first part would be written over with the
// others. Refused with status 2 before anything is written, naming it, for 5 parts as for 13,
// where the glob's order would otherwise be what is refused; and a destination that names a
// part yet to come is no better, though nothing would be lost.
TEST_F(DestinationTest, ADestinationAmongThePartsIsRefusedNamingIt) {
    struct Case {
        int parts;
        std::string destination;
        int number;
    };
    for (const Case& c : {Case{5, "1", 1}, Case{13, "1", 1}, Case{5, "6", 6}}) {
        SCOPED_TRACE(std::to_string(c.parts) + " parts into part " + c.destination);
        std::filesystem::remove_all(test::fsPath(dir.file("parts")));
        std::filesystem::create_directory(test::fsPath(dir.file("parts")));
        test::writeFile(dir.file("source"), test::patternBytes((c.parts - 1) * 1024 + 10));
        splitSource("1");
        const std::string partOne = test::readFile(part(1));
        std::vector<std::string> arguments{"join"};
        const std::string destination = dir.file("parts/Section" + c.destination + ".mvr");
        arguments.push_back(destination);
        for (const std::string& name : parts(2, c.parts, true)) arguments.push_back(name);

        const CliRun run = runCli(dir, arguments);

        EXPECT_EQ(run.status, 2);
        const std::string number = std::to_string(c.number);
        EXPECT_EQ(run.err,
                  "mervaro-cli: '" + destination + "' " +
                      (c.destination == "1"
                           ? "is part " + number + " of the parts being joined and would be lost"
                           : "would be part " + number +
                                 " of the parts being joined, a part no split made") +
                      ": was the destination left out? It comes first: mervaro-cli join "
                      "DEST SOURCE...\n");
        EXPECT_EQ(test::readFile(part(1)), partOne);
        EXPECT_EQ(std::filesystem::exists(test::fsPath(destination)), c.destination == "1");
    }
}

// An existing file named before sources that are not there keeps its bytes, and nothing is
// left beside it.
TEST_F(DestinationTest, AJoinThatCannotStartKeepsAnExistingDestination) {
    const std::string keep = dir.file("keep.txt");
    test::writeFile(keep, "what keep.txt held");
    const CliRun run = runCli(dir, {"join", keep, dir.file("nosuch1"), dir.file("nosuch2")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("nosuch1"), std::string::npos) << run.err;
    EXPECT_EQ(test::readFile(keep), "what keep.txt held");
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(dir.file(".keep.txt.mervaro-join"))));
}

// A link to a part is no way round: the part it leads to would be written over.
TEST_F(DestinationTest, ALinkToAPartIsRefusedAsThePart) {
    splitSource("20");
    const std::string link = dir.file("joined");
    if (!test::makeLink(part(1), link)) GTEST_SKIP() << "no symbolic links here";
    const std::string partOne = test::readFile(part(1));
    const CliRun run = runCli(dir, {"join", link, part(2), part(3)});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Section1.mvr' is part 1 of the parts being joined"), std::string::npos)
        << run.err;
    EXPECT_EQ(test::readFile(part(1)), partOne);
}

// A destination with another name is written into in place, which the notice tells; the other
// name sees the joined bytes.
TEST_F(DestinationTest, AFileWithOtherNamesIsJoinedIntoInPlaceAndTheNoticeSaysSo) {
    splitSource("100");
    test::writeFile(dir.file("joined"), "earlier");
    std::error_code error;
    std::filesystem::create_hard_link(test::fsPath(dir.file("joined")),
                                      test::fsPath(dir.file("other")), error);
    if (error) GTEST_SKIP() << "no hard links here: " << error.message();
    const CliRun run = runCli(dir, {"join", dir.file("joined"), part(1), part(2)});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Joined the files into " + dir.file("joined") +
                           ", written into it in place: a new file could not have kept its "
                           "other names, its owner or its folder\n");
    EXPECT_EQ(test::readFile(dir.file("other")), test::readFile(dir.file("source")));
}

// The checksum file is guarded as a part is: "join Section*" in a folder of parts and their
// checksum file puts it first, where the destination goes; named before or after --parts,
// spelled another way or reached through a link, it is refused with status 2 and kept.
TEST_F(DestinationTest, TheSetsChecksumFileIsRefusedAsADestination) {
    ASSERT_EQ(
        runCli(dir, {"split", "-q", "--checksums", dir.file("source"), dir.file("parts/"), "20"})
            .status,
        0);
    const std::string checksums = dir.file("parts/Section.sha256");
    const std::string kept = test::readFile(checksums);
    std::filesystem::create_directory(test::fsPath(dir.file("sub")));
    const std::string link = dir.file("sums link");
    const bool linked = test::makeLink(checksums, link);
    std::vector<std::string> glob{"join", checksums};
    for (const std::string& name : parts(1, 8, true)) glob.push_back(name);
    struct Case {
        std::string what;
        std::vector<std::string> arguments;
        std::string named;
    };
    std::vector<Case> cases{
        {"a glob", glob, checksums},
        {"before --parts", {"join", checksums, "--parts", dir.file("parts/")}, checksums},
        {"after --parts", {"join", "--parts", dir.file("parts/"), checksums}, checksums},
        {"spelled through another folder",
         {"join", dir.file("sub/../parts/Section.sha256"), "--parts", dir.file("parts/")},
         dir.file("sub/../parts/Section.sha256")}};
    if (linked)
        cases.push_back({"a link", {"join", link, "--parts", dir.file("parts/")}, checksums});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run = runCli(dir, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "mervaro-cli: '" + c.named +
                               "' holds the checksums of the parts being joined and would be "
                               "lost: was the destination left out? It comes first: mervaro-cli "
                               "join DEST SOURCE...\n");
        EXPECT_EQ(test::readFile(checksums), kept);
    }
}

// The recovery data is the set's as much as its checksum file: "join Section*" in a folder of
// parts with their PAR2 files puts the index first, and a volume named before --parts is
// refused all the same.
TEST_F(DestinationTest, TheSetsRecoveryDataIsRefusedAsADestination) {
    ASSERT_EQ(
        runCli(dir, {"split", "-q", "--recovery=1", dir.file("source"), dir.file("parts/"), "20"})
            .status,
        0);
    const std::string index = dir.file("parts/Section.par2");
    const std::string volume = dir.file("parts/Section.vol0+1.par2");
    const std::string indexBytes = test::readFile(index);
    const std::string volumeBytes = test::readFile(volume);
    std::vector<std::string> glob{"join", index};
    for (const std::string& name : parts(1, 8, true)) glob.push_back(name);
    for (const auto& [named, arguments] :
         {std::pair{index, glob},
          std::pair{volume,
                    std::vector<std::string>{"join", volume, "--parts", dir.file("parts/")}}}) {
        SCOPED_TRACE(named);
        const CliRun run = runCli(dir, arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "mervaro-cli: '" + named +
                               "' holds the checksums of the parts being joined and would be "
                               "lost: was the destination left out? It comes first: mervaro-cli "
                               "join DEST SOURCE...\n");
    }
    EXPECT_EQ(test::readFile(index), indexBytes);
    EXPECT_EQ(test::readFile(volume), volumeBytes);
}

// A link to a part that is also a source is refused as the part, with the status of every
// refusal of the destination.
TEST_F(DestinationTest, ALinkToAPartBeingJoinedIsRefusedWithStatusTwo) {
    splitSource("50");
    const std::string link = dir.file("joined");
    if (!test::makeLink(part(3), link)) GTEST_SKIP() << "no symbolic links here";
    const std::string partThree = test::readFile(part(3));
    const CliRun run = runCli(dir, {"join", link, part(1), part(2), part(3)});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "mervaro-cli: '" + part(3) +
                           "' is part 3 of the parts being joined and would be lost: was the "
                           "destination left out? It comes first: mervaro-cli join DEST "
                           "SOURCE...\n");
    EXPECT_EQ(test::readFile(part(3)), partThree);
}

}  // namespace
}  // namespace mervaro
