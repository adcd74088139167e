#pragma once

namespace mervaro {

// What the system hands out for an open file: a descriptor on POSIX systems, a HANDLE
// (a pointer) on Windows. kNoFile stands for none.
#ifdef _WIN32
using FileHandle = void*;
inline constexpr FileHandle kNoFile = nullptr;
#else
using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;
#endif

}  // namespace mervaro
