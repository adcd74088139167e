#pragma once

#include "window/CommandWindow.h"
#include "window/PageFields.h"

namespace mervaro {

// A split or a join as a window runs it: the command with its bar, then its page put back at
// rest and what came of it told in a box. A failure puts the page at rest before its box; a
// split's source field is emptied after its end either way.
void splitOnWindow(const SplitFields& fields, CommandWindow& window);
void joinOnWindow(const JoinFields& fields, CommandWindow& window);

}  // namespace mervaro
