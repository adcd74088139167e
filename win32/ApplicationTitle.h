#pragma once

namespace mervaro {

// The program's name in the taskbar and the caption of every notice box.
inline constexpr wchar_t kApplicationTitle[] = L"Mervaro";

}  // namespace mervaro
