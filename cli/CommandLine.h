#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/PartSize.h"
#include "engine/Requests.h"

namespace mervaro {

// What the arguments ask for, read the GNU way: options may stand anywhere, "--" ends them,
// a long option may be shortened to any beginning that no other shares, and the first
// operand names the command.
struct CommandLine {
    enum class Action { help, version, split, join, check };

    Action action = Action::help;
    // The operands after the command's name.
    std::vector<std::string> operands;
    bool quiet = false;
    bool progress = false;
    std::optional<std::string> filesFrom;
    std::optional<std::string> partsPrefix;
    bool asListed = false;
    // Done is reported only once the bytes are on the device.
    bool sync = false;
    // The split writes a checksum file after its last part.
    bool checksums = false;
    // The split writes recovery data for this many parts after its last part.
    std::optional<RecoveryAmount> recovery;
};

// Why the arguments fit no usage, in the words GNU programs use, in the language of the run.
struct UsageError {
    std::string reason;
};

std::variant<CommandLine, UsageError> readCommandLine(const std::vector<std::string>& arguments);

// The split's part size, read once into bytes: its third operand, or the default.
std::variant<PartSize, UsageError> readSplitPartSize(const CommandLine& line);

}  // namespace mervaro
