/*
 * Returns one fixed colour for hovered links, the same on every call.
 */
#include "ui/HotTrackColor.h"

namespace mervaro {

QColor hotTrackColor() { return QColor(0x00, 0x66, 0xCC); }

}  // namespace mervaro
