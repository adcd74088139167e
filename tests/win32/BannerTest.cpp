/*
 * Checks the banner both ways. The bitmap stored in the running module decodes to 288 by 81 pixels
 * at 24 bits, and bytes that are not a whole image give no bitmap.
 */
#include <string>

#include <gtest/gtest.h>

#include "win32/Banner.h"

namespace {

using mervaro::decodeJpeg;

TEST(BannerTest, TheStoredBannerDecodesToItsSize) {
    const auto banner = mervaro::loadBanner(GetModuleHandleW(nullptr));
    ASSERT_NE(banner, nullptr);
    BITMAP picture{};
    GetObjectW(banner.get(), sizeof picture, &picture);
    EXPECT_EQ(picture.bmWidth, 288);
    EXPECT_EQ(picture.bmHeight, 81);
    EXPECT_EQ(picture.bmBitsPixel, 24);
}

TEST(BannerTest, BytesThatAreNoImageGiveNoBitmap) {
    // The cases are empty input, plain text and a four-byte string built with an explicit length.
    const std::string cases[] = {"", "not a picture", std::string("\xFF\xD8\xFF\xE0", 4)};
    for (const std::string& bytes : cases)
        EXPECT_EQ(decodeJpeg(bytes.data(), bytes.size()), nullptr);
}

}  // namespace
