#pragma once

#include <string>

#include <windows.h>

namespace mervaro {

// The text of a window or control, whole.
std::wstring windowText(HWND window);

}  // namespace mervaro
