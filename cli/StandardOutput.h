#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mervaro {

// Writes text and a line end to standard output at once, so that it keeps its place among
// the lines on standard error. A failure is remembered for closeStandardOutput.
void writeLine(std::string_view text);

// Closes standard output. Returns why a write to it failed, if one did: a notice that
// never arrived is no success.
std::optional<std::string> closeStandardOutput();

}  // namespace mervaro
