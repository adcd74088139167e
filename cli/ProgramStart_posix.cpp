#include "cli/ProgramStart.h"

#include <csignal>

namespace mervaro {

std::optional<std::vector<std::string>> startProgram(int argc, char** argv) {
    // Past a file size limit a write then fails with its reason instead of ending the
    // program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // Names are bytes here, taken as they come.
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace mervaro
