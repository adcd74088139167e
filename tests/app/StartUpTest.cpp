#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/wait.h>

#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

// With no display to reach, the program could not make its application object: an answer
// and a clean exit show that it never tried.
TEST(StartUpTest, AnswersVersionWithoutADisplay) {
    const test::TempDir dir;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" +
                                std::string(MERVARO_APP) + "' --version >'" + dir.file("stdout") +
                                "' 2>'" + dir.file("stderr") + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = test::readFile(dir.file("stdout"));
    EXPECT_EQ(out.substr(0, out.find('\n')), "mervaro " MERVARO_VERSION);
    EXPECT_NE(out.find("\nCopyright (C) " MERVARO_RELEASE_YEAR " the Mervaro developers\n"
                       "License MIT: <https://opensource.org/licenses/MIT>.\n"),
              std::string::npos);
    EXPECT_NE(out.find("\nThere is NO WARRANTY, to the extent permitted by law.\n"),
              std::string::npos);
    EXPECT_EQ(test::readFile(dir.file("stderr")), "");
}

}  // namespace
}  // namespace mervaro
