#pragma once

#include <QColor>

namespace mervaro {

// The desktop's hot-track colour, in which links light up under the mouse.
QColor hotTrackColor();

}  // namespace mervaro
