// mervaro-cli: the split and join commands of the window, driven from a terminal.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliJoinPage.h"
#include "cli/CliSplitPage.h"
#include "commands/JoinCommand.h"
#include "commands/SplitCommand.h"

namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kInputRefused = 2;

constexpr char kUsage[] =
    "Usage:\n"
    "  mervaro-cli split SOURCE FOLDER [SIZE_KB]\n"
    "      Cuts SOURCE into parts of SIZE_KB kilobytes (default 64), written as\n"
    "      FOLDER + \"Section\" + number + \".mvr\". FOLDER is a prefix used as it stands:\n"
    "      \"parts/\" writes parts/Section1.mvr, \"parts\" writes partsSection1.mvr.\n"
    "  mervaro-cli join DEST SOURCE...\n"
    "      Writes DEST as the SOURCE files one after another, in the order given.\n"
    "  mervaro-cli --help\n"
    "  mervaro-cli --version\n"
    "\n"
    "Exit status: 0 done, 1 a file operation failed, 2 missing input or bad usage.\n";

// The failure path is silent in the window; here it names what went wrong.
int finish(const mervaro::CliBoxes& page, const std::optional<mervaro::Failure>& failure) {
    if (failure) {
        std::fprintf(stderr, "mervaro-cli: %s\n", failure->what());
        return kFailed;
    }
    return page.errorShown() ? kInputRefused : kSucceeded;
}

// Each returns the exit status, or nothing when the arguments do not fit the usage.
std::optional<int> split(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments.size() > 3) return std::nullopt;
    mervaro::CliSplitPage page(arguments[0], arguments[1],
                               arguments.size() == 3 ? arguments[2] : "64");
    mervaro::SplitCommand command;
    const std::optional<mervaro::Failure> failure = command.run(page);
    return finish(page, failure);
}

std::optional<int> join(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return std::nullopt;
    mervaro::CliJoinPage page(arguments[0], {arguments.begin() + 1, arguments.end()});
    mervaro::JoinCommand command;
    const std::optional<mervaro::Failure> failure = command.run(page);
    return finish(page, failure);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return kSucceeded;
    }
    if (!arguments.empty() && arguments[0] == "--version") {
        std::fputs("mervaro-cli " MERVARO_VERSION "\nCopyright (C) 2007 Mervaro developers\n",
                   stdout);
        return kSucceeded;
    }

    std::optional<int> status;
    if (!arguments.empty()) {
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        if (arguments[0] == "split") status = split(rest);
        if (arguments[0] == "join") status = join(rest);
    }
    if (!status) {
        std::fputs(kUsage, stderr);
        return kInputRefused;
    }
    return *status;
}
