#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mervaro {

// What the arguments ask for, read the GNU way: options may stand anywhere, "--" ends them,
// and the first operand names the command.
struct CommandLine {
    enum class Action { help, version, split, join };

    Action action = Action::help;
    // The operands after the command's name.
    std::vector<std::string> operands;
    bool quiet = false;
    bool progress = false;
    std::optional<std::string> filesFrom;
    std::optional<std::string> partsPrefix;
    bool asListed = false;
};

// Why the arguments fit no usage, in the words GNU programs use.
struct UsageError {
    std::string reason;
};

std::variant<CommandLine, UsageError> readCommandLine(const std::vector<std::string>& arguments);

}  // namespace mervaro
