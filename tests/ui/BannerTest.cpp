/*
 * Checks that the banner decodes from the program's resources as a 288 by 81 image.
 */
#include "ui/Banner.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>

namespace {

TEST(Banner, DecodesFromTheProgramsResources) {
    const QImage banner = mervaro::loadBanner();
    ASSERT_FALSE(banner.isNull());
    EXPECT_EQ(banner.size(), QSize(288, 81));
}

}  // namespace
