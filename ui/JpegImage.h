#pragma once

#include <QByteArrayView>
#include <QImage>

namespace mervaro {

// Decodes a JPEG held in memory into an RGB888 image with libjpeg. Any error, and any
// warning about corrupt data, gives a null image; nothing is printed and the process goes on.
QImage decodeJpeg(QByteArrayView data);

}  // namespace mervaro
