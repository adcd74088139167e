/*
 * Tests roomRefusal, which decides from what a file system reports of its room whether a split or
 * join is refused before writing. It also tests freeBytesOf, which turns block counts into free
 * bytes. As the rows use them, a Room gives free bytes and the largest file, either possibly
 * unknown. A Writing gives the total bytes, the largest single file, a flag for blocks shared with
 * the source and a flag for writing parts.
 */
#include "engine/copy/RoomCheck.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/Places.h"

namespace mervaro {
namespace {

// 4 GiB less one byte, 4294967295, the largest file FAT takes.
constexpr std::int64_t kFatLargest = (std::int64_t{4} << 30) - 1;

struct RoomCase {
    const char* what;
    Room room;
    Writing writing;
    std::optional<Reason> refusal;
    std::int64_t item;
};

// What a file system says of its room decides, before a byte is written, whether the writing
// is refused, and what the refusal names: the largest part or file that fits, in bytes, or the
// bytes to write.
TEST(RoomCheckTest, RefusesOnlyWhatTheFileSystemPlainlyCannotHold) {
    const std::int64_t gib = std::int64_t{1} << 30;
    for (const RoomCase& c : {
             // 4194303 KiB is 4294966272 bytes, 1023 under kFatLargest, so the second row passes,
             // while a 4 GiB part, one byte over, is refused naming kFatLargest. Free space equal
             // to the bytes to write also passes, and unknown free space or a system of no blocks
             // refuses nothing.
             RoomCase{"4 GiB parts onto FAT",
                      {std::nullopt, kFatLargest},
                      {8 * gib, 4 * gib, false, true},
                      Reason::partTooLargeForFileSystem,
                      kFatLargest},
             RoomCase{"the largest parts FAT takes",
                      {std::nullopt, kFatLargest},
                      {8 * gib, 4194303 * std::int64_t{1024}, false, true},
                      std::nullopt,
                      0},
             RoomCase{"a 5 GiB join onto FAT",
                      {std::nullopt, kFatLargest},
                      {5 * gib, 5 * gib, false, false},
                      Reason::fileTooLargeForFileSystem,
                      kFatLargest},
             RoomCase{"40 MiB into 16 MiB free",
                      {16 * test::kMiB, std::nullopt},
                      {40 * test::kMiB, test::kMiB, false, true},
                      Reason::noRoom,
                      40 * test::kMiB},
             RoomCase{"as much as is free",
                      {16 * test::kMiB, std::nullopt},
                      {16 * test::kMiB, 16 * test::kMiB, false, false},
                      std::nullopt,
                      0},
             RoomCase{"blocks shared with the source",
                      {16 * test::kMiB, std::nullopt},
                      {40 * test::kMiB, 40 * test::kMiB, true, false},
                      std::nullopt,
                      0},
             RoomCase{"a system that says nothing",
                      {},
                      {40 * gib, 40 * gib, false, false},
                      std::nullopt,
                      0},
             // statvfs of a FAT mount through FUSE: no blocks, none free.
             RoomCase{"a system of no blocks",
                      {freeBytesOf(0, 0, 4096), std::nullopt},
                      {40 * gib, 40 * gib, false, false},
                      std::nullopt,
                      0},
             RoomCase{"16 MiB free in blocks of 4 KiB",
                      {freeBytesOf(1024 * 1024, 4096, 4096), std::nullopt},
                      {40 * test::kMiB, test::kMiB, false, true},
                      Reason::noRoom,
                      40 * test::kMiB},
         }) {
        SCOPED_TRACE(c.what);
        // Every refusal is a create on the given path, so operation and path are checked the same
        // way for each row.
        const std::optional<Failure> refusal = roomRefusal(c.room, "p/", c.writing);
        ASSERT_EQ(refusal.has_value(), c.refusal.has_value());
        if (!refusal) continue;
        EXPECT_EQ(refusal->reason, *c.refusal);
        EXPECT_EQ(refusal->operation, Operation::create);
        EXPECT_EQ(refusal->path, "p/");
        EXPECT_EQ(refusal->item, c.item);
        if (refusal->reason == Reason::noRoom) {
            // Both noRoom rows have 16 MiB free: given directly, or as 4096 free blocks of 4096
            // bytes.
            EXPECT_EQ(refusal->available, 16 * test::kMiB);
        }
    }
}

// A file system's counts give its free bytes, except where it gives no size at all.
TEST(RoomCheckTest, ASystemOfNoBlocksTellsNothingOfItsRoom) {
    // As the rows use them, the arguments are a block count, a free block count and a block size.
    // A count of zero blocks gives nothing whatever is free, so (0, 10, 4096) is unknown while
    // (100, 0, 4096) is a known zero.
    EXPECT_EQ(freeBytesOf(0, 0, 4096), std::nullopt);
    EXPECT_EQ(freeBytesOf(0, 10, 4096), std::nullopt);
    EXPECT_EQ(freeBytesOf(100, 0, 4096), 0);
    // 10 free blocks of 512 bytes are 5120 bytes.
    EXPECT_EQ(freeBytesOf(100, 10, 512), 5120);
    // 2^62 blocks of 4096 bytes would be 2^74 bytes, past int64_t, so the result stops at its
    // largest value.
    EXPECT_EQ(freeBytesOf(std::uint64_t{1} << 62, std::uint64_t{1} << 62, 4096),
              std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace mervaro
