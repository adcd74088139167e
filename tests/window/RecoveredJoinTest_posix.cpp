#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sets/PartName.h"
#include "engine/text/Quoted.h"
#include "tests/support/PartSets.h"
#include "tests/support/TestFiles.h"
#include "tests/window/RecordingWindow.h"
#include "window/WindowCommands.h"

namespace {

using namespace mervaro;

// Five parts of 100 bytes and a short sixth, the checksum file and recovery data beside them
// that Debian's par2 made: two recovery slices of one part each.
class RecoveredJoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(source, original);
        test::splitWithChecksums(source, prefix, 100);
        std::string command = "par2 create -q -q -s100 -c2 -B" + mervaro::quoted(folder.prefix()) +
                              " " + mervaro::quoted(folder.file("p-Section.par2"));
        for (std::int64_t number = 1; number <= 6; ++number)
            command += " " + mervaro::quoted(partName(prefix, number));
        ASSERT_EQ(std::system((command + " >/dev/null").c_str()), 0) << command;
        window.controls = controlsAt(Stage::running);
    }

    std::vector<std::string> parts(const std::vector<std::int64_t>& numbers) const {
        std::vector<std::string> paths;
        for (const std::int64_t number : numbers) paths.push_back(partName(prefix, number));
        return paths;
    }
    const std::string& lastBox() const { return window.log.at(window.log.size() - 3); }

    test::TempDir folder;
    const std::string prefix = folder.file("p-");
    const std::string source = folder.file("source.bin");
    const std::string joined = folder.file("joined.bin");
    const std::string original = test::patternBytes(530);
    test::RecordingWindow window;
};

// The list as a file manager gives it once part 4 is gone and part 2 damaged: both rebuilt on
// the way, the notice as ever with one sentence more, the parts as they were.
TEST_F(RecoveredJoinTest, LostPartsAreRebuiltAndTheNoticeSaysWhich) {
    std::filesystem::remove(test::fsPath(partName(prefix, 4)));
    test::damageByte(partName(prefix, 2), 7);
    const std::string damaged = test::readFile(partName(prefix, 2));

    joinOnWindow({joined, parts({1, 2, 3, 5, 6})}, window);

    EXPECT_TRUE(lastBox().starts_with(
        "notice: Соединение файла произошло успешно. В результате образован файл: " + joined +
        " Части 2, 4 восстановлены по данным для восстановления."))
        << lastBox();
    EXPECT_EQ(test::readFile(joined), original);
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(partName(prefix, 4))));
    EXPECT_EQ(test::readFile(partName(prefix, 2)), damaged);
}

TEST_F(RecoveredJoinTest, MoreLostThanTheDataRebuildsEndsInTheErrorBoxSayingHowMany) {
    for (const std::int64_t number : {1, 3, 6})
        std::filesystem::remove(test::fsPath(partName(prefix, number)));

    joinOnWindow({joined, parts({2, 4, 5})}, window);

    EXPECT_NE(window.log.back().find("Недостающих или повреждённых частей: 3, а данные для "
                                     "восстановления могут восстановить не больше 2"),
              std::string::npos)
        << window.log.back();
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined)));
}

}  // namespace
