#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mervaro {
namespace {

using Action = CommandLine::Action;

CommandLine read(const std::vector<std::string>& arguments) {
    const std::variant<CommandLine, UsageError> line = readCommandLine(arguments);
    if (const auto* error = std::get_if<UsageError>(&line)) ADD_FAILURE() << error->reason;
    return std::get_if<CommandLine>(&line) ? std::get<CommandLine>(line) : CommandLine{};
}

TEST(CommandLineTest, OptionsMayStandAnywhereUntilTheDoubleDash) {
    const CommandLine split = read({"split", "-q", "a", "--progress", "b", "4M"});
    EXPECT_EQ(split.action, Action::split);
    EXPECT_EQ(split.operands, (std::vector<std::string>{"a", "b", "4M"}));
    EXPECT_TRUE(split.quiet);
    EXPECT_TRUE(split.progress);

    const CommandLine ended = read({"split", "--", "-q", "--progress", "-"});
    EXPECT_EQ(ended.operands, (std::vector<std::string>{"-q", "--progress", "-"}));
    EXPECT_FALSE(ended.quiet);
    EXPECT_FALSE(ended.progress);

    const CommandLine before = read({"--quiet", "join", "-", "x"});
    EXPECT_EQ(before.action, Action::join);
    EXPECT_TRUE(before.quiet);
    EXPECT_EQ(before.operands, (std::vector<std::string>{"-", "x"}));
}

TEST(CommandLineTest, JoinOptionsTakeTheirValueEitherWay) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"join", "d", "--parts", "p/", "--as-listed"},
          {"join", "--as-listed", "--parts=p/", "d"}}) {
        const CommandLine join = read(arguments);
        EXPECT_EQ(join.operands, std::vector<std::string>{"d"});
        EXPECT_EQ(join.partsPrefix, "p/");
        EXPECT_TRUE(join.asListed);
        EXPECT_FALSE(join.filesFrom);
    }
    EXPECT_EQ(read({"join", "d", "--files0-from", "-"}).filesFrom, "-");
    EXPECT_EQ(read({"join", "--files0-from=", "d"}).filesFrom, "");
}

TEST(CommandLineTest, HelpAndVersionWinOverEverythingElse) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
    };
    for (const Case& c : {Case{{"--help"}, Action::help}, Case{{"-h"}, Action::help},
                          Case{{"split", "a", "--help"}, Action::help},
                          Case{{"join", "-qh"}, Action::help}, Case{{"--version"}, Action::version},
                          Case{{"cut", "--version", "--help"}, Action::version}})
        EXPECT_EQ(read(c.arguments).action, c.action) << c.arguments.front();
}

TEST(CommandLineTest, TheDashAloneIsAnOperand) {
    EXPECT_EQ(read({"join", "-", "a", "b"}).operands, (std::vector<std::string>{"-", "a", "b"}));
}

}  // namespace
}  // namespace mervaro
