#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "tests/engine/Places.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

// A file system in memory of one mebibyte, mounted for the test and gone after it.
class SmallDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system takes root";
        disk = std::filesystem::path(outside.path()) / "disk";
        std::filesystem::create_directory(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "this system lets no file system be mounted here";
        mounted = true;
    }
    void TearDown() override {
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
    }

    std::string onDisk(const std::string& name) const { return (disk / name).string(); }

    test::TempDir outside;
    std::filesystem::path disk;
    bool mounted = false;
    test::RecordingProgress progress;
};

// A split or a join that cannot fit is refused before its first byte: nothing is left on the
// disk, and an existing file keeps its bytes.
TEST_F(SmallDiskTest, WritingLargerThanTheRoomIsRefusedBeforeTheFirstByte) {
    const std::string source = outside.file("source");
    test::writeFile(source, test::patternBytes(3 * test::kMiB));
    test::writeFile(onDisk("keep"), "kept");

    const Failure split =
        test::failureOf(mervaro::split({source, onDisk(""), 256 * 1024}, progress));
    EXPECT_EQ(split.reason, Reason::noRoom);
    EXPECT_EQ(split.item, 3 * test::kMiB);
    EXPECT_LE(split.available, test::kMiB);

    const Failure join =
        test::failureOf(mervaro::join({onDisk("keep"), {source, source}}, progress));
    EXPECT_EQ(join.reason, Reason::noRoom);
    EXPECT_EQ(join.path, onDisk("keep"));

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(disk))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"keep"});
    EXPECT_EQ(test::readFile(onDisk("keep")), "kept");
}

// Parts of an earlier split under the same names give their room back as they are emptied.
TEST_F(SmallDiskTest, ASplitOverAnEarlierOnesPartsCountsTheirRoomAsFree) {
    const std::string source = outside.file("source");
    test::writeFile(source, test::patternBytes(700 * 1024));
    test::expectDone(mervaro::split({source, onDisk(""), 256 * 1024}, progress), 3, 700 * 1024);
    test::expectDone(mervaro::split({source, onDisk(""), 256 * 1024}, progress), 3, 700 * 1024);
    EXPECT_EQ(test::readFile(onDisk("Section3.mvr")), test::readFile(source).substr(512 * 1024));
}

// The temporary a killed join left for the same destination goes, and its room with it: the
// join that follows is not refused for the room the leftover takes.
TEST_F(SmallDiskTest, ALeftoverOfAKilledJoinIsNotCountedAsTaken) {
    const std::string source = outside.file("source");
    test::writeFile(source, test::patternBytes(300 * 1024));
    test::writeFile(onDisk(".out.mervaro-join"), test::patternBytes(600 * 1024, 2));
    test::expectDone(mervaro::join({onDisk("out"), {source, source}}, progress), 2, 600 * 1024);
    EXPECT_EQ(test::readFile(onDisk("out")), test::readFile(source) + test::readFile(source));
    EXPECT_FALSE(std::filesystem::exists(onDisk(".out.mervaro-join")));
}

// Through a link, the room that counts is where the bytes go: beside the file it leads to.
TEST_F(SmallDiskTest, TheRoomThatCountsIsWhereALinksFileIs) {
    const std::string source = outside.file("source");
    test::writeFile(source, test::patternBytes(3 * test::kMiB));
    test::writeFile(outside.file("big"), "earlier");
    std::filesystem::create_symlink(outside.file("big"), onDisk("to big"));
    test::expectDone(mervaro::join({onDisk("to big"), {source, source}}, progress), 2,
                     6 * test::kMiB);
    EXPECT_EQ(std::filesystem::file_size(outside.file("big")), 6U * test::kMiB);

    test::writeFile(onDisk("small"), "earlier");
    std::filesystem::create_symlink(onDisk("small"), outside.file("to small"));
    const Failure refusal =
        test::failureOf(mervaro::join({outside.file("to small"), {source, source}}, progress));
    EXPECT_EQ(refusal.reason, Reason::noRoom);
    EXPECT_EQ(test::readFile(onDisk("small")), "earlier");
}

}  // namespace
}  // namespace mervaro
