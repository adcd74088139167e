/*
 * Turns the program's arguments into a CommandLine or a translated UsageError. Reader walks the
 * arguments once: after "--" everything is an operand, a leading "--" names a long option looked
 * up in kLongOptions, a single "-" starts a run of one-letter options, and the rest are operands.
 * Help or version ends reading once the loop is over. Otherwise the first operand picks split,
 * join or check, and that command's check enforces its operand count and rejects options meant for
 * another command. readSplitPartSize later turns the split's optional third operand, or the
 * default, into a PartSize.
 */
#include "cli/CommandLine.h"

#include <string_view>

#include "cli/ShellConventions.h"
#include "cli/Translation.h"
#include "engine/text/LongOptions.h"
#include "engine/text/Quoted.h"

namespace mervaro {

namespace {

// Each effect Reader::apply can have; the long spellings come from kLongOptions, and -q and -h
// from readShort.
enum class Option {
    help,
    version,
    quiet,
    progress,
    filesFrom,
    parts,
    asListed,
    sync,
    checksums,
    recovery
};

// The one command an option is for, if it is not for any.
enum class For { any, split, join };

// One row of the option table: its name without "--", its effect, whether it needs a value, and
// the only command it may be given with.
struct LongOption {
    std::string_view name;
    Option option;
    bool takesValue;
    For command;
};

// takesValue decides whether readLong looks for "=value" or takes the next argument; the last
// column feeds joinOption_ and splitOption_, which the command checks reject.
constexpr LongOption kLongOptions[] = {
    {"help", Option::help, false, For::any},
    {"version", Option::version, false, For::any},
    {"quiet", Option::quiet, false, For::any},
    {"progress", Option::progress, false, For::any},
    {"files0-from", Option::filesFrom, true, For::join},
    {"parts", Option::parts, true, For::join},
    {"as-listed", Option::asListed, false, For::join},
    {"sync", Option::sync, false, For::any},
    {"checksums", Option::checksums, false, For::split},
    {"recovery", Option::recovery, true, For::split},
};

// An option's name as it is typed: "--" before it.
std::string spelledLong(std::string_view name) {
    std::string spelled = "--";
    spelled += name;
    return spelled;
}

// The English text is translated first; its %1, %2, … are then filled with values in order.
UsageError usageError(const char* english, std::initializer_list<std::string_view> values = {}) {
    return UsageError{filled(translated(english), values)};
}

// A count of parts, K, or of percent of the parts, N%: a whole number from 1, up to 100 for
// a percentage.
std::optional<RecoveryAmount> readRecoveryAmount(std::string_view text) {
    // "5%" gives a percentage of 5 and "5" a count of 5 parts; "0", "101%", "-3" and "1e3" are
    // refused. At most nine digits keeps stoll far inside a long long.
    RecoveryAmount amount;
    if (text.ends_with('%')) {
        amount.percent = true;
        text.remove_suffix(1);
    }
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    amount.count = std::stoll(std::string(text));
    if (amount.count < 1 || (amount.percent && amount.count > 100)) return std::nullopt;
    return amount;
}

// The option a name stands for; a usage error where it names none or several.
std::variant<const LongOption*, UsageError> findLongOption(const std::string& name,
                                                           const std::string& spelled) {
    // Several matches give the ambiguity error, each candidate written as a space and the quoted
    // "--name".
    const std::vector<const LongOption*> matches =
        optionsNamed(std::span<const LongOption>(kLongOptions), name);
    if (matches.size() == 1) return matches.front();
    // spelled is the argument as typed, value included, so "--bogus=1" is reported with its "=1".
    if (matches.empty()) return usageError("unrecognized option %1", {quoted(spelled)});
    std::string candidates;
    for (const LongOption* option : matches) {
        candidates += ' ';
        candidates += quoted(spelledLong(option->name));
    }
    return usageError("option %1 is ambiguous; possibilities:%2",
                      {quoted(spelledLong(name)), candidates});
}

// Holds a reference to the arguments, which must outlive it; options are written into line_ as
// they are read.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    std::variant<CommandLine, UsageError> read() {
        std::vector<std::string> operands;
        bool optionsEnded = false;
        // next_ is a member so that readLong can take the following argument as an option's value
        // and skip it.
        for (next_ = 0; next_ < arguments_.size();) {
            const std::string& argument = arguments_[next_++];
            // A lone "-" is too short to be an option and becomes an operand.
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
        if (operands.empty()) return usageError("missing operand");
        // The first operand is the command; the operands after it are stored for the command's
        // check.
        const std::string command = operands.front();
        operands.erase(operands.begin());
        line_.operands = std::move(operands);
        std::optional<UsageError> error;
        if (command == "split")
            error = checkSplit();
        else if (command == "join")
            error = checkJoin();
        else if (command == "check")
            error = checkCheck();
        else
            error = usageError("unknown command %1", {quoted(command)});
        if (error) return *error;
        return line_;
    }

private:
    std::optional<UsageError> checkSplit() {
        line_.action = CommandLine::Action::split;
        // Split takes a source and a folder, with an optional part size as the third operand:
        // "split a b 1M c" reports "c" as extra.
        if (joinOption_)
            return usageError("option %1 is for join only", {quoted(spelledLong(*joinOption_))});
        if (line_.operands.size() < 2) return usageError("missing operand");
        if (line_.operands.size() > 3) return extraOperand(3, nullptr);
        return std::nullopt;
    }

    std::optional<UsageError> checkJoin() {
        line_.action = CommandLine::Action::join;
        if (splitOption_)
            return usageError("option %1 is for split only", {quoted(spelledLong(*splitOption_))});
        // Join needs at least one operand even with --files0-from or --parts, and with either of
        // them it takes no more than one.
        if (line_.operands.empty()) return usageError("missing operand");
        if (line_.filesFrom && line_.partsPrefix)
            return usageError("--parts cannot be combined with --files0-from");
        if (line_.operands.size() > 1 && line_.filesFrom)
            return extraOperand(1, "file operands cannot be combined with --files0-from");
        if (line_.operands.size() > 1 && line_.partsPrefix)
            return extraOperand(1, "file operands cannot be combined with --parts");
        return std::nullopt;
    }

    // Check takes exactly one operand and accepts no option limited to split or join.
    std::optional<UsageError> checkCheck() {
        line_.action = CommandLine::Action::check;
        if (joinOption_)
            return usageError("option %1 is for join only", {quoted(spelledLong(*joinOption_))});
        if (splitOption_)
            return usageError("option %1 is for split only", {quoted(spelledLong(*splitOption_))});
        if (line_.operands.empty()) return usageError("missing operand");
        if (line_.operands.size() > 1) return extraOperand(1, nullptr);
        return std::nullopt;
    }

    // Names the first operand past the allowed count; why, when given, adds a translated second
    // line to the error.
    UsageError extraOperand(std::size_t index, const char* why) const {
        UsageError error = usageError("extra operand %1", {quoted(line_.operands[index])});
        if (why != nullptr) {
            error.reason += '\n';
            error.reason += translated(why);
        }
        return error;
    }

    std::optional<UsageError> readLong(const std::string& text) {
        const std::size_t equals = text.find('=');
        // Without '=', find gives npos and the whole text is the name.
        const std::string name = text.substr(0, equals);
        const std::variant<const LongOption*, UsageError> found =
            findLongOption(name, spelledLong(text));
        if (const auto* error = std::get_if<UsageError>(&found)) return *error;
        const LongOption& option = *std::get<const LongOption*>(found);
        // Messages use the name from the table, not what was typed, so any matched spelling is
        // reported in full.
        const std::string spelled = spelledLong(option.name);
        std::optional<std::string> value;
        // "--parts=" gives an empty value rather than taking the next argument.
        if (equals != std::string::npos) {
            if (!option.takesValue)
                return usageError("option %1 doesn't allow an argument", {quoted(spelled)});
            value = text.substr(equals + 1);
        } else if (option.takesValue) {
            // The next argument is taken whatever it looks like: in "--parts -q", "-q" is the
            // value.
            if (next_ == arguments_.size())
                return usageError("option %1 requires an argument", {quoted(spelled)});
            value = arguments_[next_++];
        }
        // Only the first join-only and the first split-only option are kept, for the command
        // checks' messages.
        if (option.command == For::join && !joinOption_) joinOption_ = std::string(option.name);
        if (option.command == For::split && !splitOption_) splitOption_ = std::string(option.name);
        return apply(option.option, spelled, value);
    }

    // Letters may be grouped: "-qh" applies both; at an unknown letter the error is returned,
    // after the letters before it were applied.
    std::optional<UsageError> readShort(const std::string& letters) {
        for (const char letter : letters) {
            if (letter == 'q') {
                // Quiet and help never produce an error, so apply's result is not needed here.
                apply(Option::quiet, "-q", std::nullopt);
            } else if (letter == 'h') {
                apply(Option::help, "-h", std::nullopt);
            } else {
                return usageError("invalid option -- %1", {quoted(std::string(1, letter))});
            }
        }
        return std::nullopt;
    }

    std::optional<UsageError> apply(Option option, const std::string& spelled,
                                    const std::optional<std::string>& value) {
        switch (option) {
            case Option::help:
            case Option::version:
                // The first of help and version decides the action: "--version --help" prints the
                // version.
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
                return setOnce(line_.filesFrom, spelled, value);
            case Option::parts:
                return setOnce(line_.partsPrefix, spelled, value);
            case Option::asListed:
                line_.asListed = true;
                break;
            case Option::sync:
                line_.sync = true;
                break;
            case Option::checksums:
                line_.checksums = true;
                break;
            case Option::recovery:
                if (line_.recovery) return usageError("option %1 given twice", {quoted(spelled)});
                // value is always present here, since recovery takes a value and readLong has
                // already required one.
                line_.recovery = readRecoveryAmount(*value);
                if (!line_.recovery)
                    return usageError(
                        "invalid recovery amount %1: a number of parts from 1, "
                        "or a percentage from 1% to 100%",
                        {quoted(*value)});
                break;
        }
        return std::nullopt;
    }

    // Refuses a second value for an option that takes one value, even when it equals the first.
    static std::optional<UsageError> setOnce(std::optional<std::string>& field,
                                             const std::string& spelled,
                                             const std::optional<std::string>& value) {
        if (field) return usageError("option %1 given twice", {quoted(spelled)});
        field = value;
        return std::nullopt;
    }

    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
    CommandLine line_;
    bool asked_ = false;
    std::optional<std::string> joinOption_;
    std::optional<std::string> splitOption_;
};

}  // namespace

// The temporary Reader lives only for this call, while the arguments it refers to outlive it.
std::variant<CommandLine, UsageError> readCommandLine(const std::vector<std::string>& arguments) {
    return Reader(arguments).read();
}

std::variant<PartSize, UsageError> readSplitPartSize(const CommandLine& line) {
    // Only a third operand is the part size; without one the default is read the same way.
    const std::string typed = line.operands.size() == 3 ? line.operands[2] : kDefaultPartSize;
    const std::variant<PartSize, PartSizeFault> read = readPartSize(typed);
    if (const auto* size = std::get_if<PartSize>(&read)) return *size;
    switch (std::get<PartSizeFault>(read)) {
        case PartSizeFault::notANumber:
            return usageError("invalid part size %1", {quoted(typed)});
        case PartSizeFault::tooSmall:
            return usageError("part size %1 is too small: a part holds at least 1 KB",
                              {quoted(typed)});
        // tooLarge leaves the switch for the message that follows it.
        case PartSizeFault::tooLarge:
            break;
    }
    return usageError("part size %1 is too large: a part holds at most 2147483647 KB",
                      {quoted(typed)});
}

}  // namespace mervaro
