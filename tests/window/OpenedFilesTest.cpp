#include "window/OpenedFiles.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/Quoted.h"
#include "tests/support/TestFiles.h"
#include "tests/window/RecordingWindow.h"
#include "window/WindowCommands.h"

namespace {

using mervaro::OpenedFiles;
using mervaro::StartArguments;
using mervaro::test::TempDir;
using mervaro::test::writeFile;

OpenedFiles opened(const std::vector<std::string>& arguments) {
    const std::optional<OpenedFiles> opened =
        mervaro::openedFiles(mervaro::readStartArguments(arguments));
    if (!opened) throw std::runtime_error("no files opened");
    return *opened;
}

class OpenedFilesTest : public ::testing::Test {
protected:
    // Parts 1 to count of 4 bytes, the last of 2, as a split leaves them; with a mark such as
    // " (1)", as a browser renames a second copy of them.
    std::vector<std::string> makeParts(int count, const std::string& mark = "") {
        std::vector<std::string> parts;
        for (int number = 1; number <= count; ++number) {
            parts.push_back(dir.file("Section" + std::to_string(number) + mark + ".mvr"));
            writeFile(parts.back(), number < count ? "abcd" : "ef");
        }
        return parts;
    }

    // The set's checksum file as a split with checksums writes it, naming the original; with a
    // mark, renamed as its parts are, its lines as the split wrote them.
    void writeChecksums(int count, const std::string& original, const std::string& mark = "") {
        const std::string digest(64, '0');
        std::string text;
        for (int number = 1; number <= count; ++number)
            text += digest + "  Section" + std::to_string(number) + ".mvr\n";
        writeFile(dir.file("Section" + mark + ".sha256"),
                  text + "# " + digest + "  " + original + "\n");
    }

    TempDir dir;
};

TEST_F(OpenedFilesTest, NoFileOpensNothing) {
    EXPECT_FALSE(mervaro::openedFiles(mervaro::readStartArguments({})));
}

TEST_F(OpenedFilesTest, APartListsItsWholeSetInNumberOrderWithoutADestination) {
    const std::vector<std::string> parts = makeParts(12);
    for (const std::string& part : {parts[0], parts[9], parts[11]}) {
        const OpenedFiles files = opened({part});
        EXPECT_EQ(files.page, OpenedFiles::Page::join);
        EXPECT_EQ(files.join.sources, parts) << part;
        EXPECT_EQ(files.join.destination, "");
        EXPECT_EQ(files.source, "");
        EXPECT_FALSE(files.error);
    }
}

TEST_F(OpenedFilesTest, TheChecksumFileGivesTheSetAndProposesTheOriginalBesideTheParts) {
    const std::vector<std::string> parts = makeParts(5);
    // Left from an earlier, longer split: not part of the set the checksum file lists.
    writeFile(dir.file("Section6.mvr"), "abcd");
    writeChecksums(5, "фильм 1.avi");
    const OpenedFiles files = opened({parts[2]});
    EXPECT_EQ(files.join.sources, parts);
    EXPECT_EQ(files.join.destination, dir.file("фильм 1.avi"));
    EXPECT_FALSE(files.error);
}

// A second set received beside the first, renamed "Section1 (1).mvr", …: a part of it lists
// that set alone, in number order, and its own checksum file proposes its original.
TEST_F(OpenedFilesTest, ARenamedCopysPartListsItsOwnSetAndChecksumFilesOriginal) {
    const std::vector<std::string> plain = makeParts(3);
    writeChecksums(3, "plain.bin");
    const std::vector<std::string> copy = makeParts(12, " (1)");
    writeChecksums(12, "фильм 1.avi", " (1)");
    const std::vector<std::string> other = makeParts(2, " (2)");
    for (const std::string& part : {copy[0], copy[9], copy[11]}) {
        const OpenedFiles files = opened({part});
        EXPECT_EQ(files.page, OpenedFiles::Page::join);
        EXPECT_EQ(files.join.sources, copy) << part;
        EXPECT_EQ(files.join.destination, dir.file("фильм 1.avi"));
        EXPECT_FALSE(files.error);
    }
    EXPECT_EQ(opened({plain[1]}).join.sources, plain);
    EXPECT_EQ(opened({other[1]}).join.sources, other);
    EXPECT_EQ(opened({other[1]}).join.destination, "") << "copy (2) has no checksum file";
}

TEST_F(OpenedFilesTest, NoDestinationIsProposedOverAFileThatIsThere) {
    const std::vector<std::string> parts = makeParts(3);
    writeChecksums(3, "original.bin");
    writeFile(dir.file("original.bin"), "kept");
    const OpenedFiles files = opened({parts[0]});
    EXPECT_EQ(files.join.sources, parts);
    EXPECT_EQ(files.join.destination, "");
    EXPECT_EQ(mervaro::test::readFile(dir.file("original.bin")), "kept");
}

// A received folder may hold a link under the original's name that leads out of it: nothing
// is proposed over any entry of that name, and a join the user starts with that name all the
// same makes no file where the link leads.
TEST_F(OpenedFilesTest, NoDestinationIsProposedOverALinkAndAJoinMakesNothingThroughIt) {
    const std::vector<std::string> parts = makeParts(3);
    writeChecksums(3, "harmless.bin");
    std::filesystem::create_directory(mervaro::test::fsPath(dir.file("out")));
    if (!mervaro::test::makeLink("out/PWNED.bin", dir.file("harmless.bin")))
        GTEST_SKIP() << "no symbolic links here";

    const OpenedFiles files = opened({parts[0]});
    EXPECT_EQ(files.join.sources, parts);
    EXPECT_EQ(files.join.destination, "");

    mervaro::test::RecordingWindow window;
    window.controls = mervaro::controlsAt(mervaro::Stage::running);
    mervaro::joinOnWindow({dir.file("harmless.bin"), files.join.sources}, window);
    ASSERT_FALSE(window.log.empty());
    EXPECT_TRUE(window.log.back().starts_with(
        "error: Не удалось соединить файлы.\n" + mervaro::quoted(dir.file("harmless.bin")) +
        "\nЭто символическая ссылка, которая никуда не ведёт: через неё файл не создаётся ["))
        << window.log.back();
    EXPECT_FALSE(std::filesystem::exists(mervaro::test::fsPath(dir.file("out/PWNED.bin"))));
}

// A part that is a link to elsewhere is refused whether the set was found from one part or the
// parts were opened together, as a file manager opens a folder's files: the list stays empty.
TEST_F(OpenedFilesTest, APartThatIsALinkIsRefusedAndNothingListed) {
    const std::vector<std::string> parts = makeParts(3);
    writeFile(dir.file("secret"), "a secret");
    std::filesystem::remove(mervaro::test::fsPath(parts[1]));
    if (!mervaro::test::makeLink("secret", parts[1])) GTEST_SKIP() << "no symbolic links here";
    const std::string why =
        "\nЧасть 2 — ссылка на другой файл, а набор частей читается только из его собственных "
        "файлов";
    for (const auto& [arguments, heading] :
         {std::pair{std::vector<std::string>{parts[0]}, std::string("Не удалось соединить файлы.")},
          std::pair{parts, std::string("Файлы не добавлены в список для объединения.")}}) {
        const OpenedFiles files = opened(arguments);
        EXPECT_EQ(files.page, OpenedFiles::Page::join);
        EXPECT_TRUE(files.join.sources.empty());
        ASSERT_TRUE(files.error);
        EXPECT_EQ(*files.error, heading + "\n" + mervaro::quoted(parts[1]) + why);
    }
}

TEST_F(OpenedFilesTest, ASetThatCannotBeFoundShowsTheJoinPageEmptyAndSaysWhy) {
    const std::vector<std::string> parts = makeParts(4);
    // Part 4 is short, yet a part follows it: left from another split.
    writeFile(dir.file("Section5.mvr"), "abcd");
    const OpenedFiles files = opened({parts[1]});
    EXPECT_EQ(files.page, OpenedFiles::Page::join);
    EXPECT_TRUE(files.join.sources.empty());
    EXPECT_EQ(files.join.destination, "");
    ASSERT_TRUE(files.error);
    EXPECT_TRUE(files.error->starts_with("Не удалось соединить файлы.\n'" + parts[3] + "'\n"))
        << *files.error;
}

TEST_F(OpenedFilesTest, AMissingPartIsNamed) {
    const std::string part = dir.file("Section2.mvr");
    const OpenedFiles files = opened({part});
    ASSERT_TRUE(files.error);
    EXPECT_TRUE(files.error->starts_with("Не удалось соединить файлы.\n'" +
                                         dir.file("Section1.mvr") + "'\n"))
        << *files.error;
}

TEST_F(OpenedFilesTest, AnyOtherFileAndAPartAfterSplitFillTheSplitPage) {
    const std::vector<std::string> parts = makeParts(2);
    const std::string other = dir.file("Section1.mvr.bak");
    writeFile(other, "x");
    for (const auto& [arguments, source] :
         {std::pair{std::vector<std::string>{other}, other},
          std::pair{std::vector<std::string>{"--split", parts[0]}, parts[0]}}) {
        const OpenedFiles files = opened(arguments);
        EXPECT_EQ(files.page, OpenedFiles::Page::split);
        EXPECT_EQ(files.source, source);
        EXPECT_TRUE(files.join.sources.empty());
        EXPECT_FALSE(files.error);
    }
}

TEST_F(OpenedFilesTest, SeveralFilesFillTheJoinListWithPartsInNumberOrder) {
    const std::vector<std::string> parts = makeParts(11);
    const OpenedFiles files = opened({"a", parts[0], parts[10], parts[1], "b"});
    EXPECT_EQ(files.page, OpenedFiles::Page::join);
    EXPECT_EQ(files.join.sources,
              (std::vector<std::string>{"a", parts[0], parts[1], parts[10], "b"}));
    EXPECT_EQ(files.join.destination, "");
}

}  // namespace
