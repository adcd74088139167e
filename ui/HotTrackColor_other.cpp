#include "ui/HotTrackColor.h"

namespace mervaro {

// This desktop names no hot-track colour; Windows' default one stands in for it.
QColor hotTrackColor() { return QColor(0x00, 0x66, 0xCC); }

}  // namespace mervaro
