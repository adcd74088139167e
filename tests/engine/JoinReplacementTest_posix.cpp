#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/JoinCommand.h"
#include "engine/system/ReplacingFile.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

namespace fs = std::filesystem;

mode_t permissionBits(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

struct Owner {
    uid_t user;
    gid_t group;

    friend bool operator==(const Owner&, const Owner&) = default;
};

Owner ownerOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return {status.st_uid, status.st_gid};
}

void give(const std::string& path, Owner owner, mode_t mode) {
    ASSERT_EQ(::lchown(path.c_str(), owner.user, owner.group), 0) << path;
    if (!fs::is_symlink(path)) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }
}

// Users the tests act as, or whose files they make, with groups of their own.
constexpr Owner kUser{65534, 65534};
constexpr gid_t kUsersOtherGroup = 23456;
constexpr Owner kOther{12345, 12346};

// What a join run as kUser (in its own group and in kUsersOtherGroup) gave: "done" or "done in
// place", or the failure's reason and code. The join runs in a child process that takes the
// user's identity, which the test's own process, root, cannot give back.
std::string joinAsUser(const JoinRequest& request, const std::string& temporaryFolder) {
    int report[2];
    if (::pipe(report) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const gid_t groups[] = {kUser.group, kUsersOtherGroup};
        std::string said;
        if (::setgroups(2, groups) != 0 || ::setgid(kUser.group) != 0 ||
            ::setuid(kUser.user) != 0) {
            said = "no change of user";
        } else {
            ::setenv("TMPDIR", temporaryFolder.c_str(), 1);
            test::RecordingProgress progress;
            const Outcome outcome = join(request, progress);
            if (const auto* done = std::get_if<Done>(&outcome))
                said = done->bytes == 5 ? (done->inPlace ? "done in place" : "done") : "short";
            else if (const auto* failure = std::get_if<Failure>(&outcome))
                said = "failed " + std::to_string(static_cast<int>(failure->reason)) + " " +
                       std::to_string(failure->systemCode) + " " + failure->path;
        }
        const ssize_t written = ::write(report[1], said.data(), said.size());
        ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(report[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

// The replaced file's permission bits go to the new one, with or without the device flush; a
// new file gets what any file made there gets.
TEST(JoinReplacementPosixTest, AReplacedFileKeepsItsPermissionBits) {
    test::TempDir dir;
    test::writeFile(dir.file("a"), "abc");
    test::writeFile(dir.file("b"), "de");
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}, mode_t{0444}}) {
        for (const bool sync : {false, true}) {
            SCOPED_TRACE(std::to_string(mode) + (sync ? " with sync" : ""));
            const std::string destination = dir.file("out");
            fs::remove(destination);
            test::writeFile(destination, "earlier");
            ASSERT_EQ(::chmod(destination.c_str(), mode), 0);
            test::RecordingProgress progress;
            const Outcome outcome =
                join({destination, {dir.file("a"), dir.file("b")}, sync}, progress);
            // A file the user cannot write is not written, as before; root writes it all the same.
            if (mode == 0444 && ::geteuid() != 0) {
                EXPECT_EQ(test::failureOf(outcome).reason, Reason::system);
                EXPECT_EQ(test::readFile(destination), "earlier");
            } else {
                test::expectDone(outcome, 2, 5);
                EXPECT_EQ(test::readFile(destination), "abcde");
            }
            EXPECT_EQ(permissionBits(destination), mode);
            EXPECT_FALSE(fs::exists(temporaryNameFor(destination)));
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    test::RecordingProgress progress;
    test::expectDone(join({dir.file("new"), {dir.file("a"), dir.file("b")}}, progress), 2, 5);
    EXPECT_EQ(permissionBits(dir.file("new")), 0666 & ~mask);
}

// As root, a replaced file keeps its owner and group as well as its bits, whoever they are.
TEST(JoinReplacementPosixTest, AsRootAReplacedFileKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
    test::TempDir dir;
    test::writeFile(dir.file("a"), "abc");
    test::writeFile(dir.file("b"), "de");
    const std::string destination = dir.file("out");
    test::writeFile(destination, "earlier");
    give(destination, kOther, 0640);
    test::RecordingProgress progress;
    const Outcome outcome = join({destination, {dir.file("a"), dir.file("b")}, true}, progress);
    test::expectDone(outcome, 2, 5);
    EXPECT_FALSE(std::get<Done>(outcome).inPlace);
    EXPECT_EQ(test::readFile(destination), "abcde");
    EXPECT_EQ(ownerOf(destination), kOther);
    EXPECT_EQ(permissionBits(destination), 0640U);
}

// A user other than root joins into a file that a new one could not stand for: another's, of a
// group the user is not in, in a sticky folder, in a folder where the user may make no file.
// The whole result is built first, then written into the file itself, which keeps its owner,
// group and bits; the outcome says so. Where a new file can have them (the user's own, of a
// group the user is in), it is replaced as before. A leftover of another user's, or a pipe,
// under the temporary's name is let be, and nothing else is left in the folder or in the
// system's temporary folder.
TEST(JoinReplacementPosixTest, AnotherUsersJoinKeepsWhatTheFileWas) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as other users takes root";
    struct OwnerCase {
        std::string what;
        mode_t folderMode;
        Owner owner;
        mode_t mode;
        std::string leftover;
        Owner leftoverOwner;
        std::string said;
    };
    const Owner inOtherGroup{kUser.user, kUsersOtherGroup};
    const Owner notInGroup{kUser.user, kOther.group};
    for (const OwnerCase& c : {
             OwnerCase{"the user's own file", 0777, kUser, 0640, "", {}, "done"},
             OwnerCase{"a group the user is in", 0777, inOtherGroup, 0664, "", {}, "done"},
             OwnerCase{
                 "a group the user is not in", 0777, notInGroup, 0666, "", {}, "done in place"},
             OwnerCase{"another's file", 0777, kOther, 0666, "", {}, "done in place"},
             OwnerCase{
                 "another's file in a sticky folder", 01777, kOther, 0666, "", {}, "done in place"},
             OwnerCase{
                 "a folder the user may not write", 0555, kUser, 0644, "", {}, "done in place"},
             OwnerCase{"another's leftover in a sticky folder", 01777, kUser, 0644, "file", kOther,
                       "done"},
             OwnerCase{"a pipe of the user's under the name", 0777, kUser, 0644, "fifo", kUser,
                       "done"},
         }) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        test::writeFile(dir.file("a"), "abc");
        test::writeFile(dir.file("b"), "de");
        fs::create_directory(dir.file("tmp"));
        ASSERT_EQ(::chmod(dir.file("tmp").c_str(), 01777), 0);
        const std::string folder = dir.file("f");
        fs::create_directory(folder);
        const std::string destination = folder + "/out";
        test::writeFile(destination, "earlier, and longer");
        give(destination, c.owner, c.mode);
        const std::string temporary = temporaryNameFor(destination);
        if (c.leftover == "file") test::writeFile(temporary, "planted");
        if (c.leftover == "fifo") {
            ASSERT_TRUE(test::makeFifo(temporary));
        }
        if (!c.leftover.empty()) give(temporary, c.leftoverOwner, 0644);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);

        EXPECT_EQ(joinAsUser({destination, {dir.file("a"), dir.file("b")}}, dir.file("tmp")),
                  c.said);
        EXPECT_EQ(test::readFile(destination), "abcde");
        EXPECT_EQ(ownerOf(destination), c.owner);
        EXPECT_EQ(permissionBits(destination), c.mode);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        const std::vector<std::string> expected =
            c.leftover.empty() ? std::vector<std::string>{"out"}
                               : std::vector<std::string>{".out.mervaro-join", "out"};
        EXPECT_EQ(left, expected);
        if (c.leftover == "file") {
            EXPECT_EQ(test::readFile(temporary), "planted");
            EXPECT_EQ(ownerOf(temporary), kOther);
        }
        EXPECT_TRUE(fs::is_empty(dir.file("tmp")));
    }
}

// A device or a pipe is written where it is: there is no file to put beside it.
TEST(JoinReplacementPosixTest, ADeviceOrAPipeIsWrittenInPlace) {
    test::TempDir dir;
    test::writeFile(dir.file("a"), "abc");
    test::writeFile(dir.file("b"), "de");
    test::RecordingProgress quiet;
    test::expectDone(join({"/dev/null", {dir.file("a"), dir.file("b")}}, quiet), 2, 5);
    EXPECT_FALSE(fs::exists(temporaryNameFor("/dev/null")));

    const std::string pipe = dir.file("pipe");
    if (!test::makeFifo(pipe)) GTEST_SKIP() << "no FIFOs";
    std::string read;
    std::thread reader([&] { read = test::readFile(pipe); });
    test::RecordingProgress progress;
    const Outcome outcome = join({pipe, {dir.file("a"), dir.file("b")}, true}, progress);
    reader.join();
    test::expectDone(outcome, 2, 5);
    EXPECT_EQ(read, "abcde");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(fs::exists(temporaryNameFor(pipe)));
}

}  // namespace
}  // namespace mervaro
