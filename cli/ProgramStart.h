#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mervaro {

// Readies the standard streams and the signals that stop a command, and returns the
// program's arguments, without its name, as UTF-8 texts; nothing when an argument has no
// UTF-8 form.
std::optional<std::vector<std::string>> startProgram(int argc, char** argv);

// For a command that writes nothing: the signals that end a command at its next safe point
// end the program at once, as there is nothing to keep.
void endAtOnceOnSignals();

// Once the command has ended short of done: a program that a signal asked to stop ends by
// that signal, as the shell expects of it (status 130 after Ctrl+C). Returns where none came.
void endByStoppingSignal();

}  // namespace mervaro
