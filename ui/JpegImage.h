#pragma once

#include <cstdint>

#include <QByteArrayView>
#include <QImage>

namespace mervaro {

// Far above any banner, far below what would exhaust memory: a forged header can ask for
// billions of pixels, and such a picture is refused before anything is allocated for it.
constexpr std::int64_t kLargestJpegPixels = 4096 * 4096;

// Decodes a JPEG held in memory into an RGB888 image with libjpeg. Any error, and any
// warning about corrupt data, gives a null image; nothing is printed and the process goes on.
QImage decodeJpeg(QByteArrayView data);

}  // namespace mervaro
