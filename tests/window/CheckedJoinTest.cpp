#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Failure.h"
#include "engine/checksums/Sha256.h"
#include "engine/sets/PartName.h"
#include "engine/text/Quoted.h"
#include "tests/engine/ResultValues.h"
#include "tests/support/PartSets.h"
#include "tests/support/TestFiles.h"
#include "tests/window/RecordingWindow.h"
#include "window/PageFields.h"
#include "window/WindowCommands.h"

namespace {

using namespace mervaro;

std::string hexOfBytes(const std::string& bytes) {
    Sha256 hash;
    hash.add(std::as_bytes(std::span(bytes.data(), bytes.size())));
    return hexOf(hash.finish());
}

// Five parts of 100 bytes and a short sixth, with the checksum file beside them.
class CheckedJoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(source, original);
        test::splitWithChecksums(source, prefix, 100);
        window.controls = controlsAt(Stage::running);
    }

    std::string part(std::int64_t number) const { return partName(prefix, number); }
    std::vector<std::string> parts(std::vector<std::int64_t> numbers) const {
        std::vector<std::string> paths;
        for (const std::int64_t number : numbers) paths.push_back(part(number));
        return paths;
    }
    const std::string& errorBox() const { return window.log.at(window.log.size() - 1); }

    test::TempDir folder;
    const std::string prefix = folder.file("p-");
    const std::string source = folder.file("source.bin");
    const std::string joined = folder.file("joined.bin");
    const std::string original = test::patternBytes(530);
    test::RecordingWindow window;
};

TEST_F(CheckedJoinTest, AWholeSetInOrderIsHeldToEachPartsChecksumAndTheWholes) {
    const JoinRequest request = test::valueOf(joinRequest({joined, parts({1, 2, 3, 4, 5, 6})}));
    ASSERT_TRUE(request.expected);
    ASSERT_EQ(request.expected->sources.size(), 6u);
    EXPECT_EQ(hexOf(request.expected->sources[2]), hexOfBytes(original.substr(200, 100)));
    ASSERT_TRUE(request.expected->whole);
    EXPECT_EQ(hexOf(*request.expected->whole), hexOfBytes(original));
}

// Some parts, or parts out of order, are still each held to their own checksum; the whole
// file's holds only for the whole set in order.
TEST_F(CheckedJoinTest, SomeOfTheSetsPartsAreEachHeldToTheirOwnChecksum) {
    const JoinRequest request = test::valueOf(joinRequest({joined, parts({3, 1})}));
    ASSERT_TRUE(request.expected);
    ASSERT_EQ(request.expected->sources.size(), 2u);
    EXPECT_EQ(hexOf(request.expected->sources[0]), hexOfBytes(original.substr(200, 100)));
    EXPECT_EQ(hexOf(request.expected->sources[1]), hexOfBytes(original.substr(0, 100)));
    EXPECT_FALSE(request.expected->whole);
}

TEST_F(CheckedJoinTest, AListHoldingAnyOtherFileIsJoinedUnchecked) {
    test::writeFile(folder.file("other.bin"), "x");
    std::vector<std::string> mixed = parts({1, 2});
    mixed.push_back(folder.file("other.bin"));
    EXPECT_FALSE(test::valueOf(joinRequest({joined, mixed})).expected);
    EXPECT_FALSE(test::valueOf(joinRequest({joined, {part(1), part(7)}})).expected);
    EXPECT_FALSE(test::valueOf(joinRequest({joined, {source, part(1)}})).expected);
}

TEST_F(CheckedJoinTest, ADamagedPartEndsInTheErrorBoxNamingItAndBothChecksums) {
    test::damageByte(part(3), 42);

    joinOnWindow({joined, parts({1, 2, 3, 4, 5, 6})}, window);

    EXPECT_EQ(errorBox(), "error: Не удалось соединить файлы.\n" + mervaro::quoted(part(3)) +
                              "\nЧасть 3 повреждена: её контрольная сумма SHA-256 должна быть " +
                              hexOfBytes(original.substr(200, 100)) + ", а она " +
                              hexOfBytes(test::readFile(part(3))) + " [bar 0/6000, enabled]");
    // No file takes the destination's name with what was written before the damaged part.
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined)));
}

// The destination left as the first part, the parts after it listed: the part is not written
// over, and the error box says why.
TEST_F(CheckedJoinTest, ADestinationAmongThePartsEndsInTheErrorBoxBeforeAnythingIsWritten) {
    const std::string partOne = test::readFile(part(1));

    joinOnWindow({part(1), parts({2, 3, 4, 5, 6})}, window);

    EXPECT_TRUE(errorBox().starts_with(
        "error: Не удалось соединить файлы.\n" + mervaro::quoted(part(1)) +
        "\nЭто часть 1 соединяемого набора, она была бы потеряна. Видимо, конечный файл не "
        "указан [bar 0/"))
        << errorBox();
    EXPECT_EQ(test::readFile(part(1)), partOne);
}

TEST_F(CheckedJoinTest, AnUndamagedSetJoinsToTheOriginal) {
    joinOnWindow({joined, parts({1, 2, 3, 4, 5, 6})}, window);

    ASSERT_FALSE(window.log.empty());
    EXPECT_TRUE(window.log[window.log.size() - 3].starts_with("notice: ")) << window.log.back();
    EXPECT_EQ(test::readFile(joined), original);
}

// A checksum file that came with the parts and names a file outside their folder is refused
// before the join writes anything; a join that lacks its input is told so first.
TEST_F(CheckedJoinTest, AChecksumFileNamingAFileOutsideTheFolderFailsTheJoinBeforeItWrites) {
    const std::string checksums = checksumFileName(prefix);
    std::string text = test::readFile(checksums);
    text.replace(text.find("p-Section2.mvr"), 14, "../outside.bin");
    test::writeFile(checksums, text);

    joinOnWindow({"", parts({1, 2})}, window);
    EXPECT_EQ(errorBox(),
              "error: Не выбраны файлы для объединения или не указан конечный файл! "
              "[bar 0/0, enabled]");

    joinOnWindow({joined, parts({1, 2})}, window);
    EXPECT_EQ(errorBox(), "error: Не удалось соединить файлы.\n" + mervaro::quoted(checksums) +
                              "\nСтрока 2 файла контрольных сумм называет не простое имя файла "
                              "в папке частей: '../outside.bin' [bar 0/0, enabled]");
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined)));
}

// A checksum file beside the parts that cannot be read is no reason to join them unchecked:
// the join fails naming it before it writes.
TEST_F(CheckedJoinTest, AChecksumFileThatCannotBeReadFailsTheJoinBeforeItWrites) {
    const std::string checksums = checksumFileName(prefix);
    struct Case {
        std::string what;
        std::function<bool()> make;
        std::string why;
    };
    const Case cases[] = {
        {"a folder", [&] { return std::filesystem::create_directory(test::fsPath(checksums)); },
         test::folderReason()},
        {"a pipe", [&] { return test::makeFifo(checksums); },
         "Это не обычный файл, а канал или устройство"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(test::fsPath(checksums));
        if (!c.make()) continue;
        joinOnWindow({joined, parts({1, 2, 3, 4, 5, 6})}, window);
        EXPECT_EQ(errorBox(), "error: Не удалось соединить файлы.\n" + mervaro::quoted(checksums) +
                                  "\n" + c.why + " [bar 0/0, enabled]");
        EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined)));
    }
}

// A list that leaves out a part of the set, or takes parts of two sets (a browser's copy, or
// Firefox's "NAME(1).EXT", beside the set as split), would make no file a split cut: the error
// box says which before anything is written.
TEST_F(CheckedJoinTest, AListThatSkipsAPartOrMixesSetsEndsInTheErrorBoxBeforeAnythingIsWritten) {
    for (const char* mark : {" (1)", "(1)"})
        std::filesystem::copy_file(test::fsPath(part(6)),
                                   test::fsPath(prefix + "Section6" + mark + ".mvr"));
    struct Case {
        std::string what;
        std::vector<std::string> sources;
        std::string path;
        std::string why;
    };
    std::vector<std::string> copied = parts({1, 2, 3, 4, 5});
    copied.push_back(prefix + "Section6 (1).mvr");
    std::vector<std::string> firefox = parts({1, 2, 3, 4, 5});
    firefox.push_back(prefix + "Section6(1).mvr");
    const Case cases[] = {
        {"a gap", parts({1, 2, 4, 5, 6}), part(3),
         "В списке пропущена часть 3 набора: в соединённом файле её бы не было"},
        {"the last part left out", parts({1, 2, 3, 4, 5}), part(6),
         "В списке пропущена часть 6 набора: в соединённом файле её бы не было"},
        {"a copy's part", copied, prefix + "Section6 (1).mvr",
         "Это часть другого набора, чем " + mervaro::quoted(part(1)) +
             ": соединённый файл смешал бы два набора"},
        {"Firefox's copy's part", firefox, prefix + "Section6(1).mvr",
         "Это часть другого набора, чем " + mervaro::quoted(part(1)) +
             ": соединённый файл смешал бы два набора"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        joinOnWindow({joined, c.sources}, window);
        EXPECT_EQ(errorBox(), "error: Не удалось соединить файлы.\n" + mervaro::quoted(c.path) +
                                  "\n" + c.why + " [bar 0/0, enabled]");
        EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined)));
    }
}

// The set's checksum file as the destination would lose it: the error box says so, and it
// keeps its lines.
TEST_F(CheckedJoinTest, TheChecksumFileAsTheDestinationEndsInTheErrorBoxAndIsKept) {
    const std::string checksums = checksumFileName(prefix);
    const std::string kept = test::readFile(checksums);

    joinOnWindow({checksums, parts({1, 2, 3, 4, 5, 6})}, window);

    EXPECT_TRUE(errorBox().starts_with(
        "error: Не удалось соединить файлы.\n" + mervaro::quoted(checksums) +
        "\nЭто файл контрольных сумм соединяемого набора, он был бы потерян. Видимо, конечный "
        "файл не указан [bar 0/"))
        << errorBox();
    EXPECT_EQ(test::readFile(checksums), kept);
}

}  // namespace
