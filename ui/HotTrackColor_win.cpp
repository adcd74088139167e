#include "ui/HotTrackColor.h"

#include <windows.h>

namespace mervaro {

// The colour of hot-tracked items in the user's colour scheme.
QColor hotTrackColor() {
    const COLORREF colour = GetSysColor(COLOR_HOTLIGHT);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace mervaro
