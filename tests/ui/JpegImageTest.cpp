#include "ui/JpegImage.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>

namespace {

QByteArray bannerBytes() {
    QFile file(QStringLiteral(MERVARO_BANNER_JPEG));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Index of the first byte after the start-of-scan header, where the compressed picture begins.
qsizetype scanDataStart(const QByteArray& jpeg) {
    const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    return sos < 0 ? -1 : sos + 2 + ((uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]));
}

TEST(JpegImage, DecodesBaselinePictureIntoRgb) {
    const QByteArray jpeg = bannerBytes();
    ASSERT_FALSE(jpeg.isEmpty());

    const QImage image = mervaro::decodeJpeg(jpeg);

    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(288, 81));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    // The banner runs from dark to light blue, left to right: blue is the strongest channel,
    // which also proves red and blue are not swapped.
    for (const QPoint corner : {QPoint(2, 2), QPoint(285, 78)}) {
        const QColor colour = image.pixelColor(corner);
        EXPECT_GT(colour.blue(), colour.red() + 40) << corner.x();
        EXPECT_GT(colour.blue(), colour.green()) << corner.x();
    }
    EXPECT_LT(image.pixelColor(2, 2).lightness(), image.pixelColor(285, 78).lightness());
}

QByteArray encodedPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Qt::darkBlue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return jpeg;
}

// A header may ask for billions of pixels; such a picture is refused before it is allocated.
TEST(JpegImage, RefusesPicturesBeyondTheLargestSizeItAccepts) {
    const QByteArray largest = encodedPicture(65500, 256);
    const QByteArray larger = encodedPicture(65500, 257);
    ASSERT_LE(65500 * 256, mervaro::kLargestJpegPixels);
    ASSERT_GT(65500 * 257, mervaro::kLargestJpegPixels);
    ASSERT_FALSE(larger.isEmpty()) << "Qt could not encode the test picture";

    EXPECT_EQ(mervaro::decodeJpeg(largest).size(), QSize(65500, 256));
    EXPECT_TRUE(mervaro::decodeJpeg(larger).isNull());
}

struct DamageCase {
    const char* name;
    QByteArray (*damage)(QByteArray jpeg);
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedJpeg : public ::testing::TestWithParam<DamageCase> {};

// libjpeg would end the process on an error and print warnings to stderr; here every kind of
// damage comes back as a null image, silently.
TEST_P(DamagedJpeg, GivesNullImageQuietly) {
    const QByteArray jpeg = bannerBytes();
    ASSERT_GT(scanDataStart(jpeg), 0);
    const QByteArray damaged = GetParam().damage(jpeg);

    ::testing::internal::CaptureStderr();
    const QImage image = mervaro::decodeJpeg(damaged);
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(printed, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedJpeg,
    ::testing::Values(
        DamageCase{"Empty", [](QByteArray) { return QByteArray(); }},
        DamageCase{"NotAJpeg", [](QByteArray) { return QByteArray("GIF89a garbage bytes"); }},
        DamageCase{"OnlyStartMarker", [](QByteArray jpeg) { return jpeg.left(2); }},
        DamageCase{"CutInTheHeader", [](QByteArray jpeg) { return jpeg.left(100); }},
        DamageCase{"CutInThePicture", [](QByteArray jpeg) { return jpeg.left(jpeg.size() / 2); }},
        DamageCase{"ZeroWidth",
                   [](QByteArray jpeg) {
                       // Start-of-frame: marker, length, precision, height, then width.
                       const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
                       jpeg[sof + 7] = 0;
                       jpeg[sof + 8] = 0;
                       return jpeg;
                   }},
        DamageCase{"MarkerInsideThePicture",
                   [](QByteArray jpeg) {
                       const qsizetype at = scanDataStart(jpeg) + 200;
                       jpeg[at] = '\xFF';
                       jpeg[at + 1] = '\xD9';
                       return jpeg;
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
