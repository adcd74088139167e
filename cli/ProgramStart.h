#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mervaro {

// Readies the standard streams and returns the program's arguments, without its name, as
// UTF-8 texts; nothing when an argument has no UTF-8 form.
std::optional<std::vector<std::string>> startProgram(int argc, char** argv);

}  // namespace mervaro
