/*
 * Tests readCommandLine, which turns the argument list into either a CommandLine or a UsageError
 * holding a one-line reason. A CommandLine holds the action, the operands in their order and the
 * options' values. It also tests readSplitPartSize, which reads a split's size operand from a
 * CommandLine into bytes plus the KB text for the notice. The read helper records any UsageError
 * as a test failure and carries on with a default CommandLine, so later expectations still run.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mervaro {
namespace {

using Action = CommandLine::Action;

// Returns the parsed line, or an empty CommandLine after recording the reason as a failure, which
// avoids the exception std::get would throw on the wrong alternative.
CommandLine read(const std::vector<std::string>& arguments) {
    const std::variant<CommandLine, UsageError> line = readCommandLine(arguments);
    if (const auto* error = std::get_if<UsageError>(&line)) ADD_FAILURE() << error->reason;
    return std::get_if<CommandLine>(&line) ? std::get<CommandLine>(line) : CommandLine{};
}

TEST(CommandLineTest, OptionsMayStandAnywhereUntilTheDoubleDash) {
    // Options mixed among the operands are taken out, and the operands keep their order.
    const CommandLine split = read({"split", "-q", "a", "--progress", "b", "4M"});
    EXPECT_EQ(split.action, Action::split);
    EXPECT_EQ(split.operands, (std::vector<std::string>{"a", "b", "4M"}));
    EXPECT_TRUE(split.quiet);
    EXPECT_TRUE(split.progress);

    // After --, every argument is an operand, including -q, --progress and -, and no option is
    // set.
    const CommandLine ended = read({"split", "--", "-q", "--progress", "-"});
    EXPECT_EQ(ended.operands, (std::vector<std::string>{"-q", "--progress", "-"}));
    EXPECT_FALSE(ended.quiet);
    EXPECT_FALSE(ended.progress);

    // Options may also come before the command word.
    const CommandLine before = read({"--quiet", "join", "-", "x"});
    EXPECT_EQ(before.action, Action::join);
    EXPECT_TRUE(before.quiet);
    EXPECT_EQ(before.operands, (std::vector<std::string>{"-", "x"}));
}

TEST(CommandLineTest, JoinOptionsTakeTheirValueEitherWay) {
    // The parts prefix may be given as the next argument or after =, with the same result either
    // way.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"join", "d", "--parts", "p/", "--as-listed"},
          {"join", "--as-listed", "--parts=p/", "d"}}) {
        const CommandLine join = read(arguments);
        EXPECT_EQ(join.operands, std::vector<std::string>{"d"});
        EXPECT_EQ(join.partsPrefix, "p/");
        EXPECT_TRUE(join.asListed);
        // filesFrom stays unset when --files0-from is not given.
        EXPECT_FALSE(join.filesFrom);
    }
    EXPECT_EQ(read({"join", "d", "--files0-from", "-"}).filesFrom, "-");
    // An empty value is kept as an empty name, which differs from the option being absent.
    EXPECT_EQ(read({"join", "--files0-from=", "d"}).filesFrom, "");
}

TEST(CommandLineTest, HelpAndVersionWinOverEverythingElse) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
    };
    // Help wins over a valid split and over a bundled -qh. With an unknown command and both flags
    // given, the action is version.
    for (const Case& c : {Case{{"--help"}, Action::help}, Case{{"-h"}, Action::help},
                          Case{{"split", "a", "--help"}, Action::help},
                          Case{{"join", "-qh"}, Action::help}, Case{{"--version"}, Action::version},
                          Case{{"cut", "--version", "--help"}, Action::version}})
        EXPECT_EQ(read(c.arguments).action, c.action) << c.arguments.front();
}

TEST(CommandLineTest, LongOptionsMayBeShortenedToABeginningNoOtherShares) {
    // Each abbreviation here begins exactly one option, so each is accepted.
    const CommandLine join = read({"join", "--qui", "--prog", "--sy", "--as", "--pa=p/", "d"});
    EXPECT_TRUE(join.quiet);
    EXPECT_TRUE(join.progress);
    EXPECT_TRUE(join.sync);
    EXPECT_TRUE(join.asListed);
    EXPECT_EQ(join.partsPrefix, "p/");
    EXPECT_EQ(read({"join", "--f", "-", "d"}).filesFrom, "-");
    EXPECT_EQ(read({"--h"}).action, Action::help);
    EXPECT_EQ(read({"--v"}).action, Action::version);
    // Every name in full is taken as itself.
    EXPECT_TRUE(read({"join", "--sync", "d", "a", "b"}).sync);
    EXPECT_TRUE(read({"join", "--as-listed", "d", "a", "b"}).asListed);
}

TEST(CommandLineTest, ABeginningSharedByOptionsOrNoneIsWrongUsage) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    for (const Case& c : {
             Case{{"join", "--p", "d"},
                  "option '--p' is ambiguous; possibilities: '--progress' "
                  "'--parts'"},
             Case{{"join", "--pr=x", "d"}, "option '--progress' doesn't allow an argument"},
             Case{{"join", "d", "--pa"}, "option '--parts' requires an argument"},
             Case{{"join", "--", "d", "--p"}, ""},
             Case{{"split", "--syncs", "a", "b"}, "unrecognized option '--syncs'"},
             Case{{"split", "--pa=p/", "a", "b"}, "option '--parts' is for join only"},
         }) {
        const std::variant<CommandLine, UsageError> line = readCommandLine(c.arguments);
        const auto* error = std::get_if<UsageError>(&line);
        EXPECT_EQ(error ? error->reason : "", c.reason) << c.arguments[1];
    }
}

TEST(CommandLineTest, SyncIsForBothCommandsAndOffUnlessGiven) {
    EXPECT_TRUE(read({"split", "--sync", "a", "b"}).sync);
    EXPECT_TRUE(read({"join", "d", "a", "b", "--sync"}).sync);
    EXPECT_FALSE(read({"split", "a", "b"}).sync);
    EXPECT_FALSE(read({"join", "d", "a", "b"}).sync);
}

TEST(CommandLineTest, TheSplitsSizeIsReadIntoBytesWithTheDefaultWhereNoneIsGiven) {
    // 4M is 4 × 1024 × 1024 bytes, shown as 4096 KB. With no size operand, the default is 64 KB,
    // or 65536 bytes.
    const std::variant<PartSize, UsageError> given =
        readSplitPartSize(read({"split", "a", "b", "4M"}));
    ASSERT_TRUE(std::holds_alternative<PartSize>(given));
    EXPECT_EQ(std::get<PartSize>(given).bytes, 4 * 1024 * 1024);
    EXPECT_EQ(std::get<PartSize>(given).kilobytes, "4096");
    const std::variant<PartSize, UsageError> none = readSplitPartSize(read({"split", "a", "b"}));
    ASSERT_TRUE(std::holds_alternative<PartSize>(none));
    EXPECT_EQ(std::get<PartSize>(none).bytes, 64 * 1024);
    EXPECT_EQ(std::get<PartSize>(none).kilobytes, "64");
    const std::variant<PartSize, UsageError> wrong =
        readSplitPartSize(read({"split", "a", "b", "0"}));
    ASSERT_TRUE(std::holds_alternative<UsageError>(wrong));
    // The zero passes readCommandLine and is refused only here, by readSplitPartSize.
    EXPECT_EQ(std::get<UsageError>(wrong).reason,
              "part size '0' is too small: a part holds at least 1 KB");
}

TEST(CommandLineTest, RecoveryIsACountOfPartsOrAPercentage) {
    // recovery is empty when the option is not given.
    EXPECT_FALSE(read({"split", "a", "b"}).recovery);
    // A bare number counts parts. With a trailing %, count holds the percentage and percent is
    // set.
    const std::optional<RecoveryAmount> parts = read({"split", "--recovery=2", "a", "b"}).recovery;
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->count, 2);
    EXPECT_FALSE(parts->percent);
    const std::optional<RecoveryAmount> share =
        read({"split", "a", "b", "--recovery", "5%"}).recovery;
    ASSERT_TRUE(share);
    EXPECT_EQ(share->count, 5);
    EXPECT_TRUE(share->percent);
    // Zero, over 100%, non-numbers, an empty value, a negative, a fraction, a lone % and a very
    // long number all get the same reason.
    for (const std::string wrong : {"0", "0%", "101%", "x", "", "-1", "2.5", "%", "9999999999"}) {
        const std::variant<CommandLine, UsageError> line =
            readCommandLine({"split", "--recovery=" + wrong, "a", "b"});
        ASSERT_TRUE(std::holds_alternative<UsageError>(line)) << wrong;
        EXPECT_EQ(std::get<UsageError>(line).reason,
                  "invalid recovery amount '" + wrong +
                      "': a number of parts from 1, or a percentage from 1% to 100%");
    }
}

TEST(CommandLineTest, TheDashAloneIsAnOperand) {
    // A lone - is kept as an operand rather than read as an option.
    EXPECT_EQ(read({"join", "-", "a", "b"}).operands, (std::vector<std::string>{"-", "a", "b"}));
}

}  // namespace
}  // namespace mervaro
