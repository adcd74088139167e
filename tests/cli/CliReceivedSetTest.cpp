// A set of parts received from someone else, as a hostile but ordinary folder holds it: links in
// the parts' places, a checksum file that cannot be read, names that lead to the parts.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "CliRun.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::CliRun;
using test::runCli;

// What a folder holds, name by name: what a refused command leaves as it was.
std::map<std::string, std::string> contentsOf(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(test::fsPath(folder)))
        contents[test::utf8(entry.path().filename())] = test::readFile(test::utf8(entry.path()));
    return contents;
}

// The 150 KiB source cut into eight parts of 20 KB in "parts", with or without the checksum
// file, and a secret beside the folder.
class ReceivedSetTest : public test::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        if (IsSkipped()) return;
        test::writeFile(dir.file("secret"), "the secret");
    }

    void split(bool checksums) {
        std::filesystem::remove_all(test::fsPath(prefix()));
        std::filesystem::create_directory(test::fsPath(prefix()));
        std::vector<std::string> arguments{"split", "-q"};
        if (checksums) arguments.push_back("--checksums");
        for (const std::string& operand : {dir.file("source"), prefix(), std::string("20")})
            arguments.push_back(operand);
        ASSERT_EQ(runCli(dir, arguments).status, 0);
    }

    std::string prefix() const { return dir.file("parts/"); }
    std::string checksumFile() const { return dir.file("parts/Section.sha256"); }
};

// A part that leads to a secret would put the secret into whatever the join writes, standard
// output included, which cannot be cut back: the set is refused before anything is written.
TEST_F(ReceivedSetTest, ALinkAmongThePartsIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        std::string what;
        bool checksums;
        int linked;
    };
    for (const Case& c : {Case{"a listed part", true, 2}, Case{"the last part", false, 8}}) {
        SCOPED_TRACE(c.what);
        split(c.checksums);
        std::filesystem::remove(test::fsPath(part(c.linked)));
        if (!test::makeLink(dir.file("secret"), part(c.linked)))
            GTEST_SKIP() << "no symbolic links here";

        const CliRun run =
            runCli(dir, {"join", "-", "--parts", prefix()}, {.output = dir.file("x")});

        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "mervaro-cli: part " + std::to_string(c.linked) + " '" + part(c.linked) +
                               "' is a link to another file: a set is joined only from files "
                               "of its own\n");
        EXPECT_EQ(test::readFile(dir.file("x")), "");
    }
}

// A received folder's "harmless.bin" that leads to "../out/PWNED.bin": the join makes no file
// through it, as cp writes through no link that points nowhere.
TEST_F(ReceivedSetTest, ADestinationLinkThatLeadsNowhereMakesNoFile) {
    split(true);
    std::filesystem::create_directory(test::fsPath(dir.file("out")));
    const std::string harmless = dir.file("parts/harmless.bin");
    if (!test::makeLink("../out/PWNED.bin", harmless)) GTEST_SKIP() << "no symbolic links here";

    const CliRun run = runCli(dir, {"join", harmless, "--parts", prefix()});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mervaro-cli: create '" + harmless +
                           "': not writing through a symbolic link that points nowhere\n");
    EXPECT_TRUE(std::filesystem::is_empty(test::fsPath(dir.file("out"))));
}

// Splitting part 3 of the set into its own folder: part 3 is among the names the split would
// write, so it is refused before the checksum file goes or part 1 is written over.
TEST_F(ReceivedSetTest, ASplitRefusedForItsSourceHasChangedNothing) {
    split(true);
    const std::map<std::string, std::string> before = contentsOf(prefix());

    const CliRun run = runCli(dir, {"split", part(3), prefix(), "5"});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mervaro-cli: create '" + part(3) + "': it is the file being split\n");
    EXPECT_EQ(contentsOf(prefix()), before);
}

// Standard output that the shell opened onto a part is that part: found before a byte is
// written to it, and the set checks whole afterwards.
TEST_F(ReceivedSetTest, JoiningOntoAPartThroughStandardOutputIsRefusedBeforeAByteIsWritten) {
    split(true);
    const std::string kept = test::readFile(part(3));
    // The shell's ">>" is a POSIX one; a Windows run opens the file anew, which empties it.
    const bool appends = test::FileSizeLimit::supported();

    const CliRun run = runCli(dir, {"join", "-", "--parts", prefix()},
                              {.output = part(3), .appendOutput = appends});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mervaro-cli: create '-': it is one of the files being joined\n");
    EXPECT_EQ(test::readFile(part(3)), appends ? kept : "");
    if (appends) {
        const CliRun check = runCli(dir, {"check", "-q", prefix()});
        EXPECT_EQ(check.status, 0) << check.out;
    }
}

// Only a checksum file that is not there is none: one that cannot be read fails the join and
// the check naming it, instead of the set being joined unchecked or said to have none.
TEST_F(ReceivedSetTest, AChecksumFileThatCannotBeReadFailsJoinAndCheckNamingIt) {
    struct Case {
        std::string what;
        std::function<bool(const std::string&)> make;
        std::string why;
    };
    const Case cases[] = {
        {"a pipe", [](const std::string& path) { return test::makeFifo(path); },
         "it is not a regular file"},
        {"a folder",
         [](const std::string& path) {
             return std::filesystem::create_directory(test::fsPath(path));
         },
         test::folderReason()},
        {"a link that leads nowhere",
         [](const std::string& path) { return test::makeLink("nowhere.sha256", path); },
         test::missingFileReason()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        split(false);
        if (!c.make(checksumFile())) continue;
        const std::string reason = "mervaro-cli: open '" + checksumFile() + "': " + c.why + "\n";

        const CliRun join = runCli(dir, {"join", dir.file("joined"), "--parts", prefix()});
        EXPECT_EQ(join.status, 1);
        EXPECT_EQ(join.err, reason);
        EXPECT_FALSE(std::filesystem::exists(test::fsPath(dir.file("joined"))));

        const CliRun check = runCli(dir, {"check", prefix()});
        EXPECT_EQ(check.status, 1);
        EXPECT_EQ(check.err, reason);
        EXPECT_EQ(check.out, "");
    }
}

// A prefix whose checksum file's name would be too long for any file: a split without
// checksums writes none and takes none away, so it goes on; one with them is refused before
// its first part.
TEST_F(ReceivedSetTest, AChecksumFileNameTooLongRefusesOnlyASplitThatWritesOne) {
    if (!test::FileSizeLimit::supported())
        GTEST_SKIP() << "Wine tells a name too long for its file system as one not found";
    // 254 bytes with "Section1.mvr", 256 with "Section.sha256".
    const std::string longPrefix = prefix() + std::string(242, 'n');

    const CliRun refused =
        runCli(dir, {"split", "--checksums", dir.file("source"), longPrefix, "20"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "mervaro-cli: create '" + longPrefix + "Section.sha256': File name too long\n");
    EXPECT_TRUE(std::filesystem::is_empty(test::fsPath(prefix())));

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"split", "-q", dir.file("source"), longPrefix, "20"},
          {"join", "-q", dir.file("joined"), "--parts", longPrefix}}) {
        const CliRun run = runCli(dir, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
    }
    EXPECT_EQ(test::readFile(dir.file("joined")), test::readFile(dir.file("source")));
}

}  // namespace
}  // namespace mervaro
