#pragma once

#include <string>
#include <vector>

namespace mervaro {

// What the window's command line asks for: the desktop passes the files a user opened.
struct StartArguments {
    enum class Action {
        // Open the window, with the files named, if any.
        open,
        help,
        version,
        // The arguments make no sense; problem says why.
        misuse,
    };
    Action action = Action::open;
    // The files named, in the order given.
    std::vector<std::string> files;
    // --split named the one file: the split page takes it, even a part.
    bool split = false;
    // One line, in Russian.
    std::string problem;
};

// Reads the arguments after the program's name, as GNU programs read theirs: --help, -h,
// --version and --split FILE (or --split=FILE), long ones shortened to any beginning; "--"
// ends the options; a lone "-" is a name.
StartArguments readStartArguments(const std::vector<std::string>& arguments);
// Arguments one of which has no UTF-8 form (on Windows, whose arguments are UTF-16).
StartArguments unreadableArguments();

}  // namespace mervaro
