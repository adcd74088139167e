#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mervaro {

// Closes standard output. Returns why a write to it failed, if one did: a usage that never
// arrived is no success.
std::optional<std::string> closeStandardOutput();

// Writes text to standard output, for closeStandardOutput to tell of a failure; a console on
// Windows gets it in its own characters.
void writeOutput(std::string_view text);

// Writes text to standard error as it stands; there is no one to tell of a failure.
void writeError(std::string_view text);

// Whether standard error is a terminal (a console on Windows), where progress may show.
bool standardErrorIsTerminal();

}  // namespace mervaro
