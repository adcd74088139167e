// mervaro-cli: the split and join commands of the window, driven from a terminal.

#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/CliJoinPage.h"
#include "cli/CliSplitPage.h"
#include "cli/CommandLine.h"
#include "cli/NameList.h"
#include "cli/NumberedParts.h"
#include "cli/PartOrder.h"
#include "cli/PartSize.h"
#include "cli/ProgramStart.h"
#include "cli/Refusal.h"
#include "cli/ShellConventions.h"
#include "cli/StandardOutput.h"
#include "cli/Usage.h"
#include "commands/JoinCommand.h"
#include "commands/SplitCommand.h"
#include "VersionNotice.h"

namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kInputRefused = 2;

void report(const std::string& reason) { mervaro::writeError("mervaro-cli: " + reason + "\n"); }

int usageError(const mervaro::UsageError& error) {
    report(error.reason);
    mervaro::writeError("Try 'mervaro-cli --help' for more information.\n");
    return kInputRefused;
}

mervaro::Display displayFor(const mervaro::CommandLine& line) {
    return {.notices = !line.quiet,
            .progress = line.progress || (!line.quiet && mervaro::standardErrorIsTerminal())};
}

// A failure is named here on one line of standard error, as the window names it in its box.
int finish(mervaro::CliBoxes& page, const std::optional<mervaro::Failure>& failure) {
    if (failure) {
        page.report(failure->what());
        return kFailed;
    }
    return page.errorShown() ? kInputRefused : kSucceeded;
}

int split(const mervaro::CommandLine& line) {
    const std::vector<std::string>& operands = line.operands;
    mervaro::CliSplitPage page(
        operands[0], operands[1],
        operands.size() == 3 ? mervaro::partSizeInKilobytes(operands[2]) : "64", displayFor(line));
    mervaro::SplitCommand command;
    return finish(page, command.run(page));
}

std::vector<std::string> namesFrom(const std::string& listPath) {
    mervaro::BinaryFile list = listPath == "-" ? mervaro::BinaryFile::standardInput()
                                               : mervaro::BinaryFile::openExisting(listPath);
    std::vector<std::string> names = mervaro::readNameList(list);
    list.close();
    return names;
}

// The sources in the order they are to be joined. Parts of a split given out of number
// order are refused unless asked for as listed: a glob sorts Section10.mvr before
// Section2.mvr.
std::vector<std::string> joinSources(const mervaro::CommandLine& line) {
    if (line.partsPrefix) return mervaro::numberedParts(*line.partsPrefix);
    const std::vector<std::string> sources =
        line.filesFrom ? namesFrom(*line.filesFrom)
                       : mervaro::expandWildcards({line.operands.begin() + 1, line.operands.end()});
    if (!line.asListed) mervaro::refusePartsOutOfOrder(sources);
    return sources;
}

int join(const mervaro::CommandLine& line) {
    std::vector<std::string> sources;
    try {
        sources = joinSources(line);
    } catch (const mervaro::Refusal& refusal) {
        report(refusal.what());
        return kInputRefused;
    } catch (const mervaro::Failure& failure) {
        report(failure.what());
        return kFailed;
    }
    mervaro::CliJoinPage page(line.operands[0], std::move(sources), displayFor(line));
    mervaro::JoinCommand command;
    return finish(page, command.run(page));
}

int run(const std::vector<std::string>& arguments) {
    const std::variant<mervaro::CommandLine, mervaro::UsageError> read =
        mervaro::readCommandLine(arguments);
    if (const auto* error = std::get_if<mervaro::UsageError>(&read)) return usageError(*error);
    const auto& line = std::get<mervaro::CommandLine>(read);
    switch (line.action) {
        case mervaro::CommandLine::Action::help:
            std::fputs(mervaro::kUsage, stdout);
            return kSucceeded;
        case mervaro::CommandLine::Action::version:
            std::fputs("mervaro-cli " MERVARO_VERSION "\n" MERVARO_VERSION_NOTICE, stdout);
            return kSucceeded;
        case mervaro::CommandLine::Action::split:
            return split(line);
        case mervaro::CommandLine::Action::join:
            return join(line);
    }
    return kInputRefused;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<std::vector<std::string>> arguments = mervaro::startProgram(argc, argv);
    if (!arguments) {
        report("an argument is not valid Unicode");
        return kInputRefused;
    }
    // As command-line programs take it: "-" is standard input for the split's source and
    // standard output for the join's destination.
    mervaro::BinaryFile::letDashNameStandardStreams();
    const int status = run(*arguments);
    const std::optional<std::string> outputFailure = mervaro::closeStandardOutput();
    if (outputFailure) report(*outputFailure);
    mervaro::endByStoppingSignal();
    return outputFailure ? kFailed : status;
}
