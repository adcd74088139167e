#pragma once

#include <QColor>

namespace mervaro {

// The colour in which links light up under the mouse: the hot-track colour Windows has by
// default, as the desktops this window runs on name none.
QColor hotTrackColor();

}  // namespace mervaro
