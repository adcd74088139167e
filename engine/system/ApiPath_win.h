#pragma once

#include <string>

#include "engine/Failure.h"

namespace mervaro {

// The form of a UTF-8 path that the Windows file API takes whatever its length: UTF-16,
// made absolute the way Windows itself would ("/" and ".\" and ".." resolved), with the
// "\\?\" prefix that lifts the 260-character limit. Device names ("NUL", "\\.\pipe\x")
// and paths that already carry the prefix pass unchanged. A path that is not valid UTF-8
// throws Failure for operation.
std::wstring apiPath(const std::string& path, Operation operation);

}  // namespace mervaro
