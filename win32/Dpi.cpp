#include "win32/Dpi.h"

namespace mervaro {

namespace {

// Found at run time: the program also runs on Windows 7 and 8, which lack them.
template <typename Function>
Function user32Function(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT screenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A zero or negative answer from the device falls back to the design's 96.
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

}  // namespace

UINT windowDpi(HWND window) {
    static const auto forWindow = user32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    // Without a window, or when the call answers 0, the system's figure is used instead.
    if (forWindow && window) {
        const UINT dpi = forWindow(window);
        if (dpi > 0) return dpi;
    }
    return systemDpi();
}

UINT systemDpi() {
    static const auto forSystem = user32Function<UINT(WINAPI*)()>("GetDpiForSystem");
    return forSystem ? forSystem() : screenDpi();
}

void adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
    static const auto forDpi =
        user32Function<BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    if (forDpi) {
        forDpi(&rect, style, FALSE, exStyle, dpi);
    } else {
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
}

// Pixels per inch come from the system's newest source, looked up once each in function-local
// statics: windowDpi falls back to systemDpi, systemDpi to the screen's LOGPIXELSY, and the frame
// function to AdjustWindowRectEx. Lengths and the font are then scaled from the 96 of the design.
LOGFONTW designFont(LONG weight, UINT dpi) {
    LOGFONTW font{};
    // At 120 dpi, MulDiv(11, 120, 96) gives 13.75, rounded to 14 pixels.
    font.lfHeight = -scaled(11, dpi);  // a character height, not a cell height
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(font.lfFaceName, L"MS Sans Serif");
    return font;
}

}  // namespace mervaro
