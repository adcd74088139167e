#pragma once

#include <QImage>

namespace mervaro {

// The About page's banner, decoded from the program's resources; a null image when the
// stored picture cannot be decoded.
QImage loadBanner();

}  // namespace mervaro
