// mervaro-cli: the split and join commands of the window, driven from a terminal.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliJoinPage.h"
#include "cli/CliSplitPage.h"
#include "cli/NameList.h"
#include "cli/ProgramStart.h"
#include "cli/StandardOutput.h"
#include "commands/JoinCommand.h"
#include "commands/SplitCommand.h"

namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kInputRefused = 2;

constexpr std::string_view kFilesFromOption = "--files0-from=";

constexpr char kUsage[] =
    "Usage:\n"
    "  mervaro-cli split SOURCE FOLDER [SIZE_KB]\n"
    "      Cuts SOURCE into parts of SIZE_KB kilobytes (default 64), written as\n"
    "      FOLDER + \"Section\" + number + \".mvr\". FOLDER is a prefix used as it stands:\n"
    "      \"parts/\" writes parts/Section1.mvr, \"parts\" writes partsSection1.mvr.\n"
    "  mervaro-cli join DEST SOURCE...\n"
    "  mervaro-cli join DEST --files0-from=FILE\n"
    "      Writes DEST as the SOURCE files one after another, in the order given.\n"
    "      With --files0-from the sources are the names in FILE, each ended by a NUL\n"
    "      byte, in that order; FILE \"-\" is standard input (find ... -print0 |).\n"
    "      Names after \"--\" are never taken for the option.\n"
    "  mervaro-cli --help\n"
    "  mervaro-cli --version\n"
    "\n"
    "Exit status: 0 done, 1 a file operation failed, 2 missing input or bad usage.\n";

void report(const std::string& reason) { mervaro::writeError("mervaro-cli: " + reason + "\n"); }

// A failure is named here on one line of standard error, as the window names it in its box.
int finish(const mervaro::CliBoxes& page, const std::optional<mervaro::Failure>& failure) {
    if (failure) {
        report(failure->what());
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

std::vector<std::string> namesFrom(const std::string& listPath) {
    mervaro::BinaryFile list = listPath == "-" ? mervaro::BinaryFile::standardInput()
                                               : mervaro::BinaryFile::openExisting(listPath);
    std::vector<std::string> names = mervaro::readNameList(list);
    list.close();
    return names;
}

std::optional<int> join(const std::vector<std::string>& arguments) {
    std::vector<std::string> operands;
    std::optional<std::string> listPath;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.starts_with(kFilesFromOption)) {
            if (listPath) return std::nullopt;
            listPath = argument.substr(kFilesFromOption.size());
        } else {
            operands.push_back(argument);
        }
    }
    if (operands.empty() || (listPath && operands.size() != 1)) return std::nullopt;

    std::vector<std::string> sources(operands.begin() + 1, operands.end());
    if (listPath) {
        try {
            sources = namesFrom(*listPath);
        } catch (const mervaro::Failure& failure) {
            report(failure.what());
            return kFailed;
        }
    }
    mervaro::CliJoinPage page(operands[0], std::move(sources));
    mervaro::JoinCommand command;
    const std::optional<mervaro::Failure> failure = command.run(page);
    return finish(page, failure);
}

int run(const std::vector<std::string>& arguments) {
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

}  // namespace

int main(int argc, char** argv) {
    const std::optional<std::vector<std::string>> arguments = mervaro::startProgram(argc, argv);
    if (!arguments) {
        report("an argument is not valid Unicode");
        return kInputRefused;
    }
    const int status = run(*arguments);
    if (const std::optional<std::string> outputFailure = mervaro::closeStandardOutput()) {
        report(*outputFailure);
        return kFailed;
    }
    return status;
}
