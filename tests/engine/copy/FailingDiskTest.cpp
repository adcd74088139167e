#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/SplitCommand.h"
#include "tests/engine/Places.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

// An ext4 disk that takes bytes into memory and then cannot write them out: its image lies
// on a file system in memory too small to hold it.
class FailingDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a disk takes root";
        if (std::system("command -v mkfs.ext4 >/dev/null") != 0)
            GTEST_SKIP() << "mkfs.ext4 is not installed";
        outer = outside.path() / "outer";
        disk = outside.path() / "disk";
        std::filesystem::create_directory(outer);
        std::filesystem::create_directory(disk);
        if (::mount("tmpfs", outer.c_str(), "tmpfs", 0, "size=32m") != 0)
            GTEST_SKIP() << "this system lets no file system be mounted here";
        outerMounted = true;
        const std::filesystem::path image = outer / "disk.img";
        test::writeFile(image.string(), "");
        std::filesystem::resize_file(image, 256 * test::kMiB);
        loop.emplace(image.string());
        if (loop->path().empty()) GTEST_SKIP() << "no loop device can be attached here";
        const std::string mkfs =
            "mkfs.ext4 -q -F -E nodiscard,lazy_itable_init=1 '" + loop->path() + "'";
        ASSERT_EQ(std::system(mkfs.c_str()), 0);
        // The inode tables are left unwritten, so that the disk's room goes to the parts.
        ASSERT_EQ(::mount(loop->path().c_str(), disk.c_str(), "ext4", 0, "noinit_itable"), 0);
        diskMounted = true;
    }
    void TearDown() override {
        if (diskMounted) ::umount2(disk.c_str(), MNT_DETACH);
        loop.reset();
        if (outerMounted) ::umount2(outer.c_str(), MNT_DETACH);
    }

    test::TempDir outside;
    std::filesystem::path outer;
    std::filesystem::path disk;
    std::optional<test::LoopDevice> loop;
    bool outerMounted = false;
    bool diskMounted = false;
    test::RecordingProgress progress;
};

// The bytes that never reach the device end the split as a failure of its flush, and the
// flush never tells them all out.
TEST_F(FailingDiskTest, BytesTheDeviceCannotTakeFailTheFlush) {
    const std::int64_t bytes = 64 * test::kMiB;
    test::writeFile(outside.file("source"), test::patternBytes(bytes));

    const Failure failure = test::failureOf(mervaro::split(
        {outside.file("source"), (disk / "").string(), 16 * test::kMiB, true}, progress));

    EXPECT_EQ(failure.operation, Operation::flush) << test::describe(failure);
    EXPECT_NE(failure.systemCode, 0);
    ASSERT_FALSE(progress.log.empty());
    EXPECT_NE(progress.log.back(),
              "flushed " + std::to_string(bytes) + "/" + std::to_string(bytes));
}

}  // namespace
}  // namespace mervaro
