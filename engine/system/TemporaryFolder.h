#pragma once

#include <optional>
#include <string>

namespace mervaro {

// The system's folder for temporary files (TMPDIR, or Windows' TEMP), with a separator after
// it; nothing where the system names none that is there.
std::optional<std::string> systemTemporaryFolder();

}  // namespace mervaro
