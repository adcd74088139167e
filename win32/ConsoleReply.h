#pragma once

#include "window/StartReply.h"

namespace mervaro {

// Prints what the program answers instead of opening its window where someone reads it:
// into the file or pipe its standard stream was redirected to, or into the console of the
// program that started it. False where there is neither, as after a start from Explorer.
bool printReply(const StartReply& reply);

}  // namespace mervaro
