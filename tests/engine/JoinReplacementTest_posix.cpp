#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include <sys/stat.h>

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
