/*
 * Reads the window's command line in one pass. Any argument that is not an option, and every
 * argument after "--", is a file name. -h, --help and --version end the reading at once, and
 * --split takes its file either after "=" or from the next argument. A long name may be shortened
 * to any beginning that fits one option. Any error ends the reading with a misuse that carries one
 * Russian line.
 */
#include "window/StartArguments.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/text/LongOptions.h"
#include "engine/text/Quoted.h"

namespace mervaro {

namespace {

using Action = StartArguments::Action;

// A misuse carries no files, and split stays false.
StartArguments misuse(std::string problem) {
    return {Action::misuse, {}, false, std::move(problem)};
}

struct LongOption {
    std::string_view name;
    // What the option asks for; open stands for --split, which takes a file.
    Action action;
};

constexpr std::array kLongOptions{LongOption{"help", Action::help},
                                  LongOption{"version", Action::version},
                                  LongOption{"split", Action::open}};

// The option a written name stands for; no two options share a first letter, so that one
// letter names each.
const LongOption* longOption(std::string_view written) {
    // Only a single match names an option; no match, or several, gives null.
    const std::vector<const LongOption*> matches =
        optionsNamed(std::span<const LongOption>(kLongOptions), written);
    return matches.size() == 1 ? matches.front() : nullptr;
}

}  // namespace

StartArguments readStartArguments(const std::vector<std::string>& arguments) {
    StartArguments read;
    bool options = true;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Once "--" has been seen, the argument is a file name even if it starts with a dash. A
        // lone "-" and any argument without a leading dash are also file names.
        if (!options || argument == "-" || !argument.starts_with('-')) {
            read.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            options = false;
            continue;
        }
        // -h is the only short option; any other argument with a single dash is rejected on the
        // next line.
        if (argument == "-h") return {Action::help, {}, false, {}};
        if (!argument.starts_with("--")) return misuse("неверный параметр " + quoted(argument));
        const std::size_t equals = argument.find('=');
        // Without "=", equals is npos and npos - 2 is still past the end, so substr takes the
        // rest. For example, "--ver" gives "ver", and "--split=a.mvr" gives "split".
        const std::string_view written = std::string_view(argument).substr(2, equals - 2);
        const LongOption* const option = longOption(written);
        if (!option) return misuse("нераспознанный параметр " + quoted(argument));
        // The full name is used in messages, so "--sp" is reported as "--split".
        const std::string name = "--" + std::string(option->name);
        // --help or --version returns at once, so no later argument is read, not even a bad one.
        if (option->action != Action::open) {
            if (equals != std::string::npos)
                return misuse("параметр " + quoted(name) + " не допускает аргумента");
            return {option->action, {}, false, {}};
        }
        if (read.split) return misuse("параметр " + quoted(name) + " указан дважды");
        read.split = true;
        if (equals != std::string::npos) {
            read.files.push_back(argument.substr(equals + 1));
        } else if (index + 1 < arguments.size()) {
            // The next argument is taken as it is, even if it starts with a dash: "--split --help"
            // opens a file named "--help".
            read.files.push_back(arguments[++index]);
        } else {
            return misuse("параметру " + quoted(name) + " нужен файл");
        }
    }
    // The split page holds one file.
    if (read.split && read.files.size() > 1)
        return misuse("с параметром '--split' открывается один файл, а не " +
                      std::to_string(read.files.size()));
    // Without --split, any number of files, including none, returns with action open.
    return read;
}

// Gives a misuse with no files, like any other argument error.
StartArguments unreadableArguments() { return misuse("аргумент не в Юникоде"); }

}  // namespace mervaro
