// What a terminal's signals and a reader that goes away do to a running command.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess_posix.h"
#include "engine/checksums/Sha256.h"
#include "tests/support/Eventually.h"
#include "tests/support/Sha256Text.h"
#include "tests/support/SystemCalls_linux.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::Child;
using test::sha256Of;
using test::TempDir;

class CliSignalsTest : public ::testing::Test {
protected:
    std::string part(int number) const {
        return dir.file("p/Section" + std::to_string(number) + ".mvr");
    }

    void makeSource(std::int64_t size) {
        content = test::patternBytes(size);
        test::writeFile(dir.file("source.bin"), content);
        std::filesystem::create_directory(dir.file("p"));
    }

    std::string errors() const { return test::readFile(dir.file("stderr")); }

    // Whole parts from the first on, then at most one short one, and nothing after it.
    // Returns whether the parts ended before the highest number looked at.
    bool expectPrefix(const std::string& folder, std::int64_t partSize, int highest) const {
        bool ended = false;
        for (int n = 1; n <= highest; ++n) {
            const std::string name = folder + "Section" + std::to_string(n) + ".mvr";
            const bool exists = std::filesystem::exists(name);
            if (ended) {
                EXPECT_FALSE(exists) << "part " << n << " after a short or missing one";
                continue;
            }
            if (!exists) {
                ended = true;
                continue;
            }
            const std::string bytes = test::readFile(name);
            const std::string expected = content.substr(
                static_cast<std::size_t>((n - 1) * partSize), static_cast<std::size_t>(partSize));
            EXPECT_EQ(bytes, expected.substr(0, bytes.size())) << "part " << n;
            if (bytes.size() < expected.size()) ended = true;
        }
        return ended;
    }

    TempDir dir;
    std::string content;
};

// Ctrl+C while a part waits for a reader: the parts before it stay, and the program ends by
// the signal after one line saying why.
TEST_F(CliSignalsTest, AnInterruptEndsTheCommandThenTheProgramByTheSameSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove_all(dir.file("p"));
        makeSource(3000);
        if (!test::makeFifo(part(2))) GTEST_SKIP() << "no FIFOs";
        Child cli({MERVARO_CLI, "split", dir.file("source.bin"), dir.file("p/"), "1"},
                  dir.file("stderr"));
        ASSERT_GT(cli.pid(), 0);
        ASSERT_TRUE(test::eventually([&] { return test::waitsInOpen(cli.pid()); }))
            << "the command never waited on part 2";
        ::kill(cli.pid(), signal);
        const int status = cli.wait();

        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(errors(), "mervaro-cli: interrupted\n");
        EXPECT_EQ(test::readFile(part(1)), content.substr(0, 1024));
        EXPECT_FALSE(std::filesystem::exists(part(3)));
    }
}

// A signal that comes once the last part is written, or the last source copied, finds nothing
// left to stop: the command finishes what it has (the checksum file after the parts) and says
// it is done, with status 0, rather than ending by the signal over files that are whole. The
// last part, or the joined file, is a pipe here: once the test has read all of it, the
// command is past its last safe point.
TEST_F(CliSignalsTest, AnInterruptAfterTheLastPartLetsTheCommandFinish) {
    makeSource(3000);
    const std::string pipe = dir.file("pipe");
    if (!test::makeFifo(pipe)) GTEST_SKIP() << "no FIFOs";
    std::filesystem::create_symlink(pipe, part(3));
    struct Case {
        std::vector<std::string> arguments;
        std::string lastBytes;
        std::string notice;
    };
    const Case cases[] = {
        {{MERVARO_CLI, "split", "--checksums", dir.file("source.bin"), dir.file("p/"), "1"},
         content.substr(2048),
         "Split " + dir.file("source.bin") + " into 3 part(s) of 1 KB\n"},
        {{MERVARO_CLI, "join", pipe, dir.file("source.bin"), dir.file("source.bin")},
         content + content,
         "Joined the files into " + pipe + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        Child cli(c.arguments, dir.file("stderr"));
        ASSERT_GT(cli.pid(), 0);
        {
            std::ifstream reader(pipe, std::ios::binary);
            std::string read(c.lastBytes.size(), '\0');
            reader.read(read.data(), static_cast<std::streamsize>(read.size()));
            EXPECT_EQ(read, c.lastBytes);
            ::kill(cli.pid(), SIGINT);
        }
        const int status = cli.wait();

        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(errors(), c.notice);
    }
    std::string checksums;
    for (int n = 1; n <= 3; ++n)
        checksums += sha256Of(content.substr(static_cast<std::size_t>(n - 1) * 1024, 1024)) +
                     "  Section" + std::to_string(n) + ".mvr\n";
    EXPECT_EQ(test::readFile(dir.file("p/Section.sha256")),
              checksums + "# " + sha256Of(content) + "  source.bin\n");
}

// A reader that reads a little and goes: the write fails with its reason, status 1.
// A check writes nothing, so Ctrl+C need not wait for a safe point: it ends the program before
// the check reaches its end and reports.
TEST_F(CliSignalsTest, AnInterruptEndsACheckAtOnce) {
    std::filesystem::create_directory(dir.file("p"));
    // Long to hash, and no room on the disk: a hole of 64 GiB.
    test::makeSparseFile(part(1), std::int64_t{64} << 30);
    const std::string zeros(64, '0');
    test::writeFile(dir.file("p/Section.sha256"),
                    zeros + "  Section1.mvr\n" + zeros + "  source.bin\n");
    Child cli({MERVARO_CLI, "check", dir.file("p/")}, dir.file("stderr"), {}, dir.file("stdout"));
    ASSERT_GT(cli.pid(), 0);
    ASSERT_TRUE(test::eventually([&] { return cli.holdsOpen(part(1)); }))
        << "the check never opened the part";
    ::kill(cli.pid(), SIGINT);
    const int status = cli.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    EXPECT_EQ(test::readFile(dir.file("stdout")), "") << "the check ran to its end";
    EXPECT_EQ(errors(), "");
}

TEST_F(CliSignalsTest, AReaderThatGoesAwayFailsTheWriteWithItsReason) {
    makeSource(4 << 20);
    const std::string pipe = dir.file("pipe");
    if (!test::makeFifo(pipe)) GTEST_SKIP() << "no FIFOs";
    struct Case {
        std::vector<std::string> arguments;
    };
    for (const Case& c :
         {Case{{MERVARO_CLI, "split", dir.file("source.bin"), dir.file("pipe"), "4096"}},
          Case{{MERVARO_CLI, "join", pipe, dir.file("source.bin"), dir.file("source.bin")}}}) {
        SCOPED_TRACE(c.arguments[1]);
        if (c.arguments[1] == "split") {
            std::filesystem::create_symlink(pipe, dir.file("pipeSection1.mvr"));
        }
        Child cli(c.arguments, dir.file("stderr"));
        ASSERT_GT(cli.pid(), 0);
        {
            std::ifstream reader(pipe, std::ios::binary);
            char byte = 0;
            reader.read(&byte, 1);
        }
        const int status = cli.wait();

        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(errors().find("Broken pipe"), std::string::npos) << errors();
    }
}

// A copy held up inside the kernel (a slow disk, here a delay injected by strace) when the
// interrupt comes: whatever the moment, what stays on disk is a prefix of the source.
TEST_F(CliSignalsTest, AnInterruptedSplitLeavesAPrefixOfTheSource) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strace";
    // A file system in memory: no disk between the parts to slow one of them down.
    TempDir memory(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    content = test::patternBytes(1 << 20);
    test::writeFile(memory.file("source.bin"), content);
    for (const int held : {3, 5}) {
        SCOPED_TRACE(held);
        std::filesystem::remove_all(memory.file("p"));
        std::filesystem::create_directory(memory.file("p"));
        Child tracer(
            {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=copy_file_range", "-e",
             "inject=copy_file_range:delay_enter=1000000:when=" + std::to_string(held), MERVARO_CLI,
             "split", memory.file("source.bin"), memory.file("p/"), "100"},
            dir.file("stderr"));
        ASSERT_GT(tracer.pid(), 0);
        // A part is one copy: once part number `held` exists, the copy the program stops in is
        // the one strace holds.
        const std::string heldPart = memory.file("p/Section" + std::to_string(held) + ".mvr");
        pid_t traced = 0;
        ASSERT_TRUE(test::eventually([&] {
            std::ifstream("/proc/" + std::to_string(tracer.pid()) + "/task/" +
                          std::to_string(tracer.pid()) + "/children") >>
                traced;
            return traced > 0 && std::filesystem::exists(heldPart) &&
                   test::systemCallOf("/proc/" + std::to_string(traced)) == SYS_copy_file_range;
        })) << "the traced program was never held in its copy";
        ::kill(traced, SIGINT);
        tracer.wait();

        EXPECT_TRUE(expectPrefix(memory.file("p/"), 102400, 12)) << "the split was not interrupted";
    }
}

// A join killed while it copies: the existing destination is as it was, and the temporary is
// left beside it under its fixed name, which the next join replaces. The source is a pipe the
// test writes into: once the program has opened it, the temporary is there.
TEST_F(CliSignalsTest, AJoinKilledLeavesTheDestinationAsItWasAndATemporaryTheNextReplaces) {
    makeSource(3000);
    const std::string pipe = dir.file("pipe");
    if (!test::makeFifo(pipe)) GTEST_SKIP() << "no FIFOs";
    const std::string destination = dir.file("backup tar");
    const std::string temporary = dir.file(".backup tar.mervaro-join");
    const std::string earlier = test::patternBytes(5000, 3);
    test::writeFile(destination, earlier);
    {
        Child cli({MERVARO_CLI, "join", destination, dir.file("source.bin"), pipe},
                  dir.file("stderr"));
        ASSERT_GT(cli.pid(), 0);
        std::ofstream writer(pipe, std::ios::binary);
        writer << "some of the pipe's bytes" << std::flush;
        ::kill(cli.pid(), SIGKILL);
        const int status = cli.wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
    }
    EXPECT_EQ(test::readFile(destination), earlier) << "byte for byte";
    EXPECT_EQ(test::readFile(temporary).substr(0, 3000), content) << "the killed join's bytes";

    Child cli({MERVARO_CLI, "join", "-q", destination, dir.file("source.bin"),
               dir.file("source.bin")},
              dir.file("stderr"));
    ASSERT_EQ(cli.wait(), 0) << errors();
    EXPECT_EQ(test::readFile(destination), content + content);
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

// A second signal ends the program at once, yet not with the temporary left behind: the
// program removes it as it goes, and the destination is as it was. The join waits in the open
// of a pipe nobody writes to, with its temporary made; both signals reach it together, while
// it is held stopped.
TEST_F(CliSignalsTest, ASecondSignalEndsTheJoinAtOnceWithoutItsTemporary) {
    makeSource(3000);
    const std::string pipe = dir.file("pipe");
    if (!test::makeFifo(pipe)) GTEST_SKIP() << "no FIFOs";
    const std::string destination = dir.file("backup tar");
    const std::string temporary = dir.file(".backup tar.mervaro-join");
    test::writeFile(destination, "earlier");
    Child cli({MERVARO_CLI, "join", destination, dir.file("source.bin"), pipe}, dir.file("stderr"));
    ASSERT_GT(cli.pid(), 0);
    ASSERT_TRUE(test::eventually([&] { return test::waitsInOpen(cli.pid()); }))
        << "the join never waited on the pipe";
    ASSERT_TRUE(std::filesystem::exists(temporary));
    ::kill(cli.pid(), SIGSTOP);
    ::kill(cli.pid(), SIGINT);
    ::kill(cli.pid(), SIGTERM);
    ::kill(cli.pid(), SIGCONT);
    const int status = cli.wait();

    // The system hands over the two in an order of its own; the one handled second ends it.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_TRUE(WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGTERM) << WTERMSIG(status);
    EXPECT_EQ(errors(), "") << "ended before the command could say it was interrupted";
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(test::readFile(destination), "earlier");
}

}  // namespace
}  // namespace mervaro
