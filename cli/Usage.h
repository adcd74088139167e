#pragma once

namespace mervaro {

// The text --help prints.
extern const char kUsage[];

}  // namespace mervaro
