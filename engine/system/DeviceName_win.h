#pragma once

#include <string_view>

namespace mervaro {

// Whether the path's last name is one that Windows keeps for a device (CON, PRN, AUX, NUL,
// COM1–COM9, LPT1–LPT9), with or without an extension: a file created under it would be
// the device, and what is written to it would be gone.
bool namesWindowsDevice(std::string_view path);

}  // namespace mervaro
