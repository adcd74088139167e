#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include <sys/wait.h>

#include "Version.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the program with no display to reach, or on Qt's offscreen one, and waits for it.
// Its output goes into a file of its own unless output names one.
ProgramRun runProgram(const std::string& arguments, bool display = false, std::string output = {}) {
    const test::TempDir dir;
    test::writeFile(dir.file("stdout"), "");
    if (output.empty()) output = dir.file("stdout");
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                (display ? "QT_QPA_PLATFORM=offscreen '" : "-u QT_QPA_PLATFORM '") +
                                MERVARO_APP + "' " + arguments + " >'" + output + "' 2>'" +
                                dir.file("stderr") + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << arguments;
    return {WEXITSTATUS(status), test::readFile(dir.file("stdout")),
            test::readFile(dir.file("stderr"))};
}

// With no display to reach, the program could not make its application object: an answer
// and a clean exit show that it never tried.
TEST(StartUpTest, AnswersVersionWithoutADisplay) {
    const ProgramRun run = runProgram("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "mervaro " MERVARO_VERSION);
    EXPECT_NE(run.out.find("\nCopyright (C) " MERVARO_RELEASE_YEAR " the Mervaro developers\n"
                           "License MIT: <https://opensource.org/licenses/MIT>.\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("\nThere is NO WARRANTY, to the extent permitted by law.\n"),
              std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST(StartUpTest, AnswersHelpWithoutADisplay) {
    for (const char* help : {"--help", "-h", "--he", "/tmp/Section1.mvr --help"}) {
        const ProgramRun run = runProgram(help);
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_TRUE(
            run.out.starts_with("Использование:\n  mervaro [ФАЙЛ]...\n"
                                "  mervaro --split ФАЙЛ\n"))
            << help << ": " << run.out;
        EXPECT_EQ(run.err, "") << help;
    }
}

TEST(StartUpTest, HelpThatCannotBeWrittenIsNoSuccess) {
    const ProgramRun run = runProgram("--help", false, "/dev/full");
    EXPECT_EQ(run.status, 1);
}

// Qt's own options are Qt's; what is left is the program's.
TEST(StartUpTest, ArgumentsThatMakeNoSenseAreToldWithStatus2) {
    for (const char* arguments : {"--joi", "-platform offscreen --joi", "--split"}) {
        const ProgramRun run = runProgram(arguments, true);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        // After whatever Qt says of its platform.
        EXPECT_NE(run.err.find("mervaro: "), std::string::npos) << arguments << ": " << run.err;
        EXPECT_TRUE(run.err.ends_with("\nПодробнее: 'mervaro --help'.\n"))
            << arguments << ": " << run.err;
    }
}

TEST(StartUpTest, QtsOptionsAreTakenBeforeTheProgramsOwn) {
    const ProgramRun run = runProgram("-platform offscreen --version");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("mervaro " MERVARO_VERSION "\n")) << run.out;
}

}  // namespace
}  // namespace mervaro
