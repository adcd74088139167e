#pragma once

#include <cstddef>

#include <windows.h>

#include "win32/GdiObject.h"

namespace mervaro {

// Decodes a JPEG image with Windows' imaging component into a 24-bit bitmap, scaled from
// the design's 96 pixels per inch to dpi; a null bitmap when the bytes are no image it can
// read.
GdiObject<HBITMAP> decodeJpeg(const void* bytes, std::size_t size, UINT dpi = 96);

// The About page's banner, stored in the program's resources, for a monitor of dpi; a null
// bitmap when it is missing or cannot be decoded.
GdiObject<HBITMAP> loadBanner(HINSTANCE instance, UINT dpi = 96);

}  // namespace mervaro
