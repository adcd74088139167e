#pragma once

#include <windows.h>

namespace mervaro {

// The design is drawn at 96 pixels per inch; on a monitor of more, every length grows with it.
inline constexpr UINT kDesignDpi = 96;

// Pixels per inch of the monitor a window is on, or of the system before there is a window.
// Windows before 10 know one figure for all monitors.
UINT windowDpi(HWND window);
UINT systemDpi();

// A length of the design in pixels at dpi.
inline int scaled(int designPixels, UINT dpi) {
    return MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

// The window rectangle around a client rectangle, with the frame's size at dpi.
void adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);

// The design's font, "MS Sans Serif" with a character height of 11 pixels at 96 pixels per
// inch (8 points), at its point size for dpi.
LOGFONTW designFont(LONG weight, UINT dpi);

}  // namespace mervaro
