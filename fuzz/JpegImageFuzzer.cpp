// Feeds any bytes to the banner's JPEG decoder: it must end, without a crash or a leak,
// and a picture it returns must be within the size it accepts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ui/JpegImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QImage image = mervaro::decodeJpeg(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!image.isNull() &&
        std::int64_t{image.width()} * image.height() > mervaro::kLargestJpegPixels)
        std::abort();
    return 0;
}
