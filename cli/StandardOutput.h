#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mervaro {

// Closes standard output. Returns why a write to it failed, if one did: a usage that never
// arrived is no success.
std::optional<std::string> closeStandardOutput();

// Why standard output cannot be the join's destination, which is written from its start
// and cut to the join's size when it is a regular file: such a file open for appending, or
// standing past its start, holds bytes that would be lost. Nothing when it can be.
std::optional<std::string> standardOutputRefusesJoin();

// Writes text to standard error as it stands; there is no one to tell of a failure.
void writeError(std::string_view text);

// Whether standard error is a terminal (a console on Windows), where progress may show.
bool standardErrorIsTerminal();

}  // namespace mervaro
