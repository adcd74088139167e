#pragma once

#include <optional>
#include <string>

#include "window/StartArguments.h"

namespace mervaro {

// What the program prints instead of opening its window.
struct StartReply {
    std::string text;
    // On standard error rather than standard output.
    bool error = false;
    // The program's exit status.
    int status = 0;
};

// The help, the version, or what was wrong with the arguments and where to read more;
// nothing where the window opens.
std::optional<StartReply> replyWithoutWindow(const StartArguments& arguments);

}  // namespace mervaro
