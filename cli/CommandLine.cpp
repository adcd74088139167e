#include "cli/CommandLine.h"

#include <string_view>

#include "cli/ShellConventions.h"
#include "commands/Failure.h"

namespace mervaro {

namespace {

enum class Option { help, version, quiet, progress, filesFrom, parts, asListed };

struct LongOption {
    std::string_view name;
    Option option;
    bool takesValue;
    bool joinOnly;
};

constexpr LongOption kLongOptions[] = {
    {"help", Option::help, false, false},           {"version", Option::version, false, false},
    {"quiet", Option::quiet, false, false},         {"progress", Option::progress, false, false},
    {"files0-from", Option::filesFrom, true, true}, {"parts", Option::parts, true, true},
    {"as-listed", Option::asListed, false, true},
};

const LongOption* findLongOption(std::string_view name) {
    for (const LongOption& option : kLongOptions)
        if (option.name == name) return &option;
    return nullptr;
}

class Reader {
public:
    explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    std::variant<CommandLine, UsageError> read() {
        std::vector<std::string> operands;
        bool optionsEnded = false;
        for (next_ = 0; next_ < arguments_.size();) {
            const std::string& argument = arguments_[next_++];
            const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
            if (!optionsEnded && argument == "--") {
                optionsEnded = true;
            } else if (!optionsEnded && operands.empty() && isSystemHelpRequest(argument)) {
                line_.action = CommandLine::Action::help;
                asked_ = true;
            } else if (isOption && argument[1] == '-') {
                if (std::optional<UsageError> error = readLong(argument.substr(2))) return *error;
            } else if (isOption) {
                if (std::optional<UsageError> error = readShort(argument.substr(1))) return *error;
            } else {
                operands.push_back(argument);
            }
        }
        // Help and version win over anything else, as for GNU programs.
        if (asked_) return line_;
        if (operands.empty()) return UsageError{"missing operand"};
        const std::string command = operands.front();
        operands.erase(operands.begin());
        line_.operands = std::move(operands);
        if (command == "split") {
            line_.action = CommandLine::Action::split;
            if (joinOption_)
                return UsageError{"option " + mervaro::quoted("--" + *joinOption_) +
                                  " is for join only"};
            if (line_.operands.size() < 2) return UsageError{"missing operand"};
            if (line_.operands.size() > 3) return extraOperand(3, "");
        } else if (command == "join") {
            line_.action = CommandLine::Action::join;
            if (line_.operands.empty()) return UsageError{"missing operand"};
            if (line_.filesFrom && line_.partsPrefix)
                return UsageError{"--parts cannot be combined with --files0-from"};
            if (line_.operands.size() > 1 && line_.filesFrom)
                return extraOperand(1, "file operands cannot be combined with --files0-from");
            if (line_.operands.size() > 1 && line_.partsPrefix)
                return extraOperand(1, "file operands cannot be combined with --parts");
        } else {
            return UsageError{"unknown command " + mervaro::quoted(command)};
        }
        return line_;
    }

private:
    UsageError extraOperand(std::size_t index, const std::string& why) const {
        std::string reason = "extra operand " + mervaro::quoted(line_.operands[index]);
        if (!why.empty()) reason += "\n" + why;
        return UsageError{reason};
    }

    std::optional<UsageError> readLong(const std::string& text) {
        const std::size_t equals = text.find('=');
        const std::string name = text.substr(0, equals);
        const LongOption* option = findLongOption(name);
        if (option == nullptr)
            return UsageError{"unrecognized option " + mervaro::quoted("--" + text)};
        std::optional<std::string> value;
        if (equals != std::string::npos) {
            if (!option->takesValue)
                return UsageError{"option " + mervaro::quoted("--" + name) +
                                  " doesn't allow an argument"};
            value = text.substr(equals + 1);
        } else if (option->takesValue) {
            if (next_ == arguments_.size())
                return UsageError{"option " + mervaro::quoted("--" + name) +
                                  " requires an argument"};
            value = arguments_[next_++];
        }
        if (option->joinOnly && !joinOption_) joinOption_ = name;
        return apply(option->option, "--" + name, value);
    }

    std::optional<UsageError> readShort(const std::string& letters) {
        for (const char letter : letters) {
            if (letter == 'q') {
                apply(Option::quiet, "-q", std::nullopt);
            } else if (letter == 'h') {
                apply(Option::help, "-h", std::nullopt);
            } else {
                return UsageError{"invalid option -- " + mervaro::quoted(std::string(1, letter))};
            }
        }
        return std::nullopt;
    }

    std::optional<UsageError> apply(Option option, const std::string& spelled,
                                    const std::optional<std::string>& value) {
        switch (option) {
            case Option::help:
            case Option::version:
                if (!asked_)
                    line_.action = option == Option::help ? CommandLine::Action::help
                                                          : CommandLine::Action::version;
                asked_ = true;
                break;
            case Option::quiet:
                line_.quiet = true;
                break;
            case Option::progress:
                line_.progress = true;
                break;
            case Option::filesFrom:
                if (line_.filesFrom)
                    return UsageError{"option " + mervaro::quoted(spelled) + " given twice"};
                line_.filesFrom = value;
                break;
            case Option::parts:
                if (line_.partsPrefix)
                    return UsageError{"option " + mervaro::quoted(spelled) + " given twice"};
                line_.partsPrefix = value;
                break;
            case Option::asListed:
                line_.asListed = true;
                break;
        }
        return std::nullopt;
    }

    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
    CommandLine line_;
    bool asked_ = false;
    std::optional<std::string> joinOption_;
};

}  // namespace

std::variant<CommandLine, UsageError> readCommandLine(const std::vector<std::string>& arguments) {
    return Reader(arguments).read();
}

}  // namespace mervaro
