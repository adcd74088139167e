// mervaro-cli: the split and join commands of the window, driven from a terminal.

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Version.h"
#include "cli/CommandLine.h"
#include "cli/FolderHint.h"
#include "cli/OutcomeWords.h"
#include "cli/PartOrder.h"
#include "cli/ProgramStart.h"
#include "cli/RecoveryWords.h"
#include "cli/SetWords.h"
#include "cli/ShellConventions.h"
#include "cli/StandardOutput.h"
#include "cli/TerminalReport.h"
#include "cli/Translation.h"
#include "cli/Usage.h"
#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "engine/recovery/CompletedSet.h"
#include "engine/recovery/RecoveryFiles.h"
#include "engine/recovery/SetRecovery.h"
#include "engine/recovery/SetRepair.h"
#include "engine/sets/DestinationInSet.h"
#include "engine/sets/PartName.h"
#include "engine/sets/PartSet.h"
#include "engine/sets/SetCheck.h"
#include "engine/sets/SetShape.h"
#include "engine/system/BinaryFile.h"
#include "engine/system/FileIdentity.h"
#include "engine/text/NameList.h"
#include "engine/text/Quoted.h"

namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kInputRefused = 2;

void report(const std::string& reason) { mervaro::writeError("mervaro-cli: " + reason + "\n"); }

int usageError(const mervaro::UsageError& error) {
    report(error.reason);
    mervaro::writeError(
        std::string(mervaro::translated("Try 'mervaro-cli --help' for more information.")) + "\n");
    return kInputRefused;
}

mervaro::Display displayFor(const mervaro::CommandLine& line) {
    return {.notices = !line.quiet,
            .progress = line.progress || (!line.quiet && mervaro::standardErrorIsTerminal())};
}

// Says why the input is refused or failed, and gives the exit status for it.
int refused(const mervaro::Failure& failure) {
    report(mervaro::failureText(failure));
    return mervaro::refusesInput(failure.reason) ? kInputRefused : kFailed;
}

// The failure to find the set of prefix, with a hint where the prefix names a folder but
// lacks the separator after it.
int setNotFound(const mervaro::Failure& failure, const std::string& prefix) {
    const int status = refused(failure);
    if (const std::optional<std::string> meant = mervaro::folderMeant(prefix))
        report(mervaro::folderHintText(*meant));
    return status;
}

// The exit status of an outcome other than done, whose reason or missing input is told on
// standard error as the window tells it in its box.
int failed(mervaro::TerminalReport& report, const mervaro::Outcome& outcome) {
    if (const auto* missing = std::get_if<mervaro::InputMissing>(&outcome)) {
        report.error(mervaro::missingInputText(missing->input));
        return kInputRefused;
    }
    const auto& failure = std::get<mervaro::Failure>(outcome);
    report.error("mervaro-cli: " + mervaro::failureText(failure));
    return mervaro::refusesInput(failure.reason) ? kInputRefused : kFailed;
}

// What a finished split leaves beside its parts that is no part of it. A folder that cannot
// be listed again takes nothing from a split that is done.
void warnOfOtherSplits(mervaro::TerminalReport& terminal, const mervaro::SplitRequest& request,
                       std::int64_t parts) {
    const mervaro::Result<std::optional<mervaro::PartRun>> left =
        mervaro::partsAfter(request.partPrefix, parts);
    if (left && *left) terminal.error("mervaro-cli: " + mervaro::leftoverWarning(**left));
    if (const std::optional<std::string> meant = mervaro::folderMeant(request.partPrefix))
        terminal.error("mervaro-cli: " +
                       mervaro::partsBesideFolderWarning(request.partPrefix, *meant));
}

// The notice of a split done, with its part size as it was given: by name or by the number of
// parts in bytes, a number of any unit in kilobytes. Fewer parts than asked are said even when
// quiet, as a script counting on them would go wrong.
void tellSplitDone(mervaro::TerminalReport& terminal, const mervaro::SplitRequest& request,
                   const std::optional<mervaro::PartSize>& size, const mervaro::Done& done) {
    if (request.partCount) {
        terminal.notice(mervaro::splitNoticeInBytes(
            request.source, done.count, mervaro::partShare(done.bytes, *request.partCount)));
        if (done.count < *request.partCount)
            terminal.error("mervaro-cli: " +
                           mervaro::fewerPartsWarning(done.bytes, done.count, *request.partCount));
    } else if (size->kilobytes) {
        terminal.notice(mervaro::splitNotice(request.source, done.count, *size->kilobytes));
    } else {
        terminal.notice(mervaro::splitNoticeInBytes(request.source, done.count, size->bytes));
    }
}

int split(const mervaro::CommandLine& line) {
    mervaro::SplitRequest request{.source = line.operands[0],
                                  .partPrefix = line.operands[1],
                                  .partSize = std::nullopt,
                                  .sync = line.sync,
                                  .checksums = line.checksums,
                                  .partCount = line.partCount,
                                  .recovery = line.recovery};
    std::optional<mervaro::PartSize> size;
    if (!line.partCount) {
        const std::variant<mervaro::PartSize, mervaro::UsageError> read =
            mervaro::readSplitPartSize(line);
        if (const auto* error = std::get_if<mervaro::UsageError>(&read)) return usageError(*error);
        size = std::get<mervaro::PartSize>(read);
        request.partSize = size->bytes;
    }
    mervaro::TerminalReport terminal(displayFor(line));
    const mervaro::Outcome outcome = mervaro::split(request, terminal);
    const auto* done = std::get_if<mervaro::Done>(&outcome);
    if (done == nullptr) return failed(terminal, outcome);
    tellSplitDone(terminal, request, size, *done);
    warnOfOtherSplits(terminal, request, done->count);
    return kSucceeded;
}

// The names a list file holds. An empty one can only be a mistake: it is told, with the exit
// status of a file that cannot be read, as is a list that cannot be read.
std::optional<int> readListedSources(const std::string& listPath, mervaro::JoinRequest& request) {
    mervaro::Result<std::vector<std::string>> names = mervaro::namesIn(listPath);
    if (!names) return refused(names.failure());
    for (std::size_t index = 0; index < names->size(); ++index)
        if ((*names)[index].empty()) {
            report(mervaro::filled(mervaro::translated("read %1: name %2 is empty"),
                                   {mervaro::quoted(listPath), std::to_string(index + 1)}));
            return kFailed;
        }
    request.sources = *std::move(names);
    return std::nullopt;
}

// Where the set has recovery data that finds parts of it lost, the whole set with those parts
// rebuilt beside the destination; or, where it cannot rebuild them all, the exit status, the
// reason told.
std::optional<int> completeSet(const mervaro::SetName& name, mervaro::JoinRequest& request,
                               std::optional<mervaro::CompletedSet>& completed) {
    mervaro::Result<std::vector<std::string>> present = mervaro::caught([&] {
        std::vector<std::string> parts;
        for (const std::int64_t number : mervaro::partNumbersPresent(name))
            parts.push_back(mervaro::partName(name, number));
        return parts;
    });
    if (!present) return refused(present.failure());
    mervaro::Result<std::optional<mervaro::CompletedSet>> whole =
        mervaro::completeFromRecovery(*present, request.destination);
    if (!whole) return refused(whole.failure());
    if (!*whole) return std::nullopt;
    completed = std::move(**std::move(whole));
    request.sources = completed->sources;
    request.expected = completed->expected;
    return std::nullopt;
}

// The sources in the order they are to be joined, and the checksums of a set's checksum file
// they are held to; or, where they cannot be found, the exit status, the reason told. Parts of
// two sets, a list that skips a part of its set, and parts of a split given out of number order
// are refused unless asked for as listed: a glob takes in a renamed copy beside its set, and
// sorts Section10.mvr before Section2.mvr. A destination among the parts is refused first, as the
// join refuses it: with the destination left out of "join Section*.mvr", the order the glob
// gave is not what went wrong.
std::optional<int> findSources(const mervaro::CommandLine& line, mervaro::JoinRequest& request,
                               std::optional<mervaro::CompletedSet>& completed) {
    if (line.partsPrefix) {
        const mervaro::SetName name = mervaro::setNamedBy(*line.partsPrefix);
        if (const std::optional<int> status = completeSet(name, request, completed)) return status;
        if (completed) return std::nullopt;
        mervaro::Result<mervaro::PartSet> set = mervaro::findPartSet(name);
        if (!set) return setNotFound(set.failure(), *line.partsPrefix);
        request.sources = std::move(set->parts);
        request.expected = std::move(set->expected);
        return std::nullopt;
    }
    if (line.filesFrom) {
        if (const std::optional<int> status = readListedSources(*line.filesFrom, request))
            return status;
    } else {
        request.sources =
            mervaro::expandWildcards({line.operands.begin() + 1, line.operands.end()});
    }
    if (const mervaro::Checked destination =
            mervaro::refuseDestinationInSet(request.destination, request.sources);
        !destination)
        return refused(destination.failure());
    if (line.asListed) return std::nullopt;
    std::optional<std::string> refusal = mervaro::mixedOrSkippingRefusal(request.sources);
    if (!refusal) refusal = mervaro::outOfOrderRefusal(request.sources);
    if (!refusal) return std::nullopt;
    report(*refusal);
    return kInputRefused;
}

int join(const mervaro::CommandLine& line) {
    mervaro::JoinRequest request{.destination = line.operands[0], .sources = {}, .sync = line.sync};
    std::optional<mervaro::CompletedSet> completed;
    if (const std::optional<int> status = findSources(line, request, completed)) return *status;
    mervaro::TerminalReport terminal(displayFor(line));
    const mervaro::Outcome outcome = mervaro::join(request, terminal);
    const auto* done = std::get_if<mervaro::Done>(&outcome);
    if (done == nullptr) return failed(terminal, outcome);
    if (completed)
        for (const mervaro::LostFile& file : completed->rebuilt)
            terminal.notice(mervaro::rebuiltNotice(file));
    terminal.notice(mervaro::joinNotice(request.destination, done->inPlace));
    return kSucceeded;
}

// Where the set has PAR2 files, whether they can rebuild what is lost, on check's last line.
// Data that cannot be read is told as a failure, which takes nothing from check's answer.
void tellRecovery(const mervaro::SetName& set, const std::string& prefix) {
    const mervaro::Result<std::vector<std::string>> files =
        mervaro::caught([&] { return mervaro::recoveryFilesOf(set); });
    if (!files || files->empty()) return;
    const mervaro::Result<mervaro::SetRecovery> recovery = mervaro::checkRecovery(set);
    if (!recovery) {
        report(mervaro::failureText(recovery.failure()));
        return;
    }
    if (!recovery->lost.empty())
        mervaro::writeOutput(mervaro::recoveryHintText(*recovery, prefix) + "\n");
}

// A set without a checksum file is held to its recovery data where it has some, one line for
// each file that does not match it; nothing where it has none.
std::optional<int> checkByRecovery(const mervaro::SetName& set, const std::string& prefix,
                                   bool quiet) {
    const mervaro::Result<std::vector<std::string>> files =
        mervaro::caught([&] { return mervaro::recoveryFilesOf(set); });
    if (!files || files->empty()) return std::nullopt;
    const mervaro::Result<mervaro::SetRecovery> recovery = mervaro::checkRecovery(set);
    if (!recovery) return refused(recovery.failure());
    for (const mervaro::LostFile& file : recovery->lost)
        mervaro::writeOutput(mervaro::lostFileText(file) + "\n");
    if (!recovery->lost.empty()) {
        mervaro::writeOutput(mervaro::recoveryHintText(*recovery, prefix) + "\n");
        return kFailed;
    }
    if (!quiet) mervaro::writeOutput(mervaro::wholeByRecoveryText() + "\n");
    return kSucceeded;
}

// One line on standard output for each thing wrong with the set, as its answer: 0 only where
// every part the checksum file (or, without one, the recovery data) lists is whole.
int check(const mervaro::CommandLine& line) {
    const std::string& prefix = line.operands[0];
    const mervaro::SetName set = mervaro::setNamedBy(prefix);
    mervaro::endAtOnceOnSignals();
    const mervaro::Result<std::vector<mervaro::SetProblem>> problems = mervaro::checkSet(set);
    if (!problems) {
        if (problems.failure().reason == mervaro::Reason::noChecksumFile)
            if (const std::optional<int> status = checkByRecovery(set, prefix, line.quiet))
                return *status;
        return setNotFound(problems.failure(), prefix);
    }
    bool whole = true;
    for (const mervaro::SetProblem& problem : *problems) {
        mervaro::writeOutput(mervaro::setProblemText(problem) + "\n");
        whole = whole && problem.kind == mervaro::SetProblem::Kind::leftover;
    }
    if (whole && !line.quiet) mervaro::writeOutput(mervaro::wholeSetText(set) + "\n");
    if (!whole) tellRecovery(set, prefix);
    return whole ? kSucceeded : kFailed;
}

// Rebuilds what of the set its PAR2 files find lost, and names each file it rebuilt: 0 once
// the set is whole, 1 where more is lost than the data can rebuild.
int repair(const mervaro::CommandLine& line) {
    const std::string& prefix = line.operands[0];
    mervaro::TerminalReport terminal(displayFor(line));
    const mervaro::Result<std::vector<mervaro::LostFile>> rebuilt =
        mervaro::repairSet(mervaro::setNamedBy(prefix), line.sync, terminal);
    if (!rebuilt) return setNotFound(rebuilt.failure(), prefix);
    for (const mervaro::LostFile& file : *rebuilt) terminal.notice(mervaro::rebuiltNotice(file));
    if (rebuilt->empty()) terminal.notice(mervaro::nothingLostNotice());
    return kSucceeded;
}

int run(const std::vector<std::string>& arguments) {
    const std::variant<mervaro::CommandLine, mervaro::UsageError> read =
        mervaro::readCommandLine(arguments);
    if (const auto* error = std::get_if<mervaro::UsageError>(&read)) return usageError(*error);
    const auto& line = std::get<mervaro::CommandLine>(read);
    switch (line.action) {
        case mervaro::CommandLine::Action::help:
            std::fputs(mervaro::usageText().c_str(), stdout);
            return kSucceeded;
        case mervaro::CommandLine::Action::version:
            std::fputs("mervaro-cli " MERVARO_VERSION "\n" MERVARO_VERSION_NOTICE, stdout);
            return kSucceeded;
        case mervaro::CommandLine::Action::split:
            return split(line);
        case mervaro::CommandLine::Action::join:
            return join(line);
        case mervaro::CommandLine::Action::check:
            return check(line);
        case mervaro::CommandLine::Action::repair:
            return repair(line);
    }
    return kInputRefused;
}

}  // namespace

int main(int argc, char** argv) {
    const mervaro::Language language = mervaro::userLanguage();
    mervaro::speak(language);
#ifdef LC_MESSAGES
    // The system's reasons for a failure in Russian too, where its locale is installed, so that
    // a line speaks one language; in its own characters, which the locale's character set
    // gives. Windows words them in the user's language already.
    if (language == mervaro::Language::russian) {
        std::setlocale(LC_MESSAGES, "");
        std::setlocale(LC_CTYPE, "");
    }
#endif
    const std::optional<std::vector<std::string>> arguments = mervaro::startProgram(argc, argv);
    if (!arguments) {
        report(mervaro::translated("an argument is not valid Unicode"));
        return kInputRefused;
    }
    // As command-line programs take it: "-" is standard input for the split's source and
    // standard output for the join's destination.
    mervaro::BinaryFile::letDashNameStandardStreams();
    const int status = run(*arguments);
    const std::optional<std::string> outputFailure = mervaro::closeStandardOutput();
    if (outputFailure) report(*outputFailure);
    // A signal that came after the command's last safe point stopped nothing: the command is
    // done, its files whole, and it said so.
    if (status != kSucceeded || outputFailure) mervaro::endByStoppingSignal();
    return outputFailure ? kFailed : status;
}
