#pragma once

#include <windows.h>

#include "window/Desktop.h"

namespace mervaro {

// The desktop around the native window, handed to it: what Windows shows on its taskbar
// button and whether the system sleeps. The window tells it its handle once it exists, and
// each time the taskbar has made the window's button, which only then takes progress.
class WindowDesktop : public Desktop {
public:
    virtual void windowCreated(HWND window) = 0;
    virtual void taskbarButtonCreated() = 0;
};

}  // namespace mervaro
