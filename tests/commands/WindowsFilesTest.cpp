/*
 * Windows-only tests of split and join over real files: UTF-8 names outside ASCII, folders past
 * 260 characters, and the absolute prefixed form apiPath hands the API. They also cover
 * destinations that are a source spelled otherwise, a source another writer holds open, named
 * pipes, devices, files past 4 GiB, a full disk, names that are not UTF-8, system messages and
 * names kept for devices. Most tests make files in a TempDir, run SplitCommand or JoinCommand
 * through a RecordingPage, and check the files, boxes and log afterwards. PipeServer serves one
 * text on a named pipe from its own thread. test::fsPath gives the filesystem path for a UTF-8
 * name, both for std::filesystem and the wide Windows calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "RecordingPage.h"
#include "commands/ApiPath_win.h"
#include "commands/BinaryFile.h"
#include "commands/RangeCopier.h"
#include "commands/JoinCommand.h"
#include "commands/SplitCommand.h"
#include "commands/SystemFailure_win.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::RecordingPage;
using test::TempDir;

// Cuts the page's source into 1 KB parts and joins them back into destination.
void splitAndJoin(RecordingPage& page, const std::string& destination) {
    // A fatal assertion in this void helper returns only from the helper, so each caller's own
    // checks still run after it.
    page.partSize = "1";
    ASSERT_FALSE(SplitCommand().run(page));
    // Counts up from Section1.mvr until a number has no file, so sources holds every part in split
    // order.
    for (int n = 1; std::filesystem::exists(
             test::fsPath(page.folder + "Section" + std::to_string(n) + ".mvr"));
         ++n)
        page.sources.push_back(page.folder + "Section" + std::to_string(n) + ".mvr");
    page.destination = destination;
    ASSERT_FALSE(JoinCommand().run(page));
}

TEST(WindowsFilesTest, SplitsAndJoinsUnderCyrillicNames) {
    TempDir dir;
    std::filesystem::create_directory(test::fsPath(dir.file("Части файла")));
    const std::string content = test::patternBytes(3000);
    test::writeFile(dir.file("Исходный файл.bin"), content);

    RecordingPage page;
    page.source = dir.file("Исходный файл.bin");
    page.folder = dir.file("Части файла") + "\\";
    splitAndJoin(page, dir.file("Итог.bin"));

    // The first box is the split's notice. It repeats the source name as given and reports 3 parts
    // of 1 kb for 3000 bytes; the bracket records the bar as it stood when the box appeared.
    EXPECT_EQ(page.boxes().front(),
              "notice: Выбранный файл " + dir.file("Исходный файл.bin") +
                  " успешно разбит на 3 част(и/ей) по 1 кб [bar 0/3000, enabled]");
    EXPECT_EQ(page.sources.size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / L"Части файла" / L"Section3.mvr"));
    EXPECT_EQ(test::readFile(dir.file("Итог.bin")), content);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / L"Итог.bin")) << "named in UTF-16 as given";
}

TEST(WindowsFilesTest, WorksInFoldersPastTwoHundredSixtyCharacters) {
    TempDir dir;
    std::string folder = dir.file("");
    while (folder.size() < 300) folder += std::string(40, 'd') + "\\";
    std::filesystem::create_directories(L"\\\\?\\" + test::fsPath(folder).wstring());
    const std::string content = test::patternBytes(2500);
    test::writeFile(dir.file("source"), content);

    RecordingPage page;
    page.source = dir.file("source");
    page.folder = folder;
    splitAndJoin(page, dir.file("joined"));

    EXPECT_EQ(page.sources.size(), 3u);
    // Each part's own name, not just its folder, is longer than 260 characters.
    EXPECT_GT(page.sources.front().size(), 260u);
    EXPECT_EQ(test::readFile(dir.file("joined")), content);
}

// Wine has no 260-character limit to show; the form the API gets is what lifts it on Windows.
TEST(WindowsFilesTest, NamesReachTheApiAbsoluteAndPrefixedForAnyLength) {
    for (const auto& [path, expected] :
         {std::pair{"C:/a/./b/../Файл.txt", L"\\\\?\\C:\\a\\Файл.txt"},
          std::pair{"\\\\server\\share\\x", L"\\\\?\\UNC\\server\\share\\x"},
          std::pair{"\\\\?\\C:\\as\\it\\stands", L"\\\\?\\C:\\as\\it\\stands"},
          std::pair{"\\\\.\\pipe\\p", L"\\\\.\\pipe\\p"}, std::pair{"NUL", L"\\\\.\\NUL"}})
        EXPECT_EQ(apiPath(path, "open"), expected) << path;
}

struct SpellingCase {
    std::string name;
    // Built per run from the TempDir, whose prefix differs each time.
    std::function<std::string(const TempDir&)> destination;  // spelled against a source

    // Makes gtest print the case name instead of the bytes of the std::function.
    friend void PrintTo(const SpellingCase& c, std::ostream* out) { *out << c.name; }
};

class JoinIntoASourceSpelledOtherwiseTest : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(JoinIntoASourceSpelledOtherwiseTest, FailsBeforeTheDestinationIsCreated) {
    TempDir dir;
    std::filesystem::create_directory(test::fsPath(dir.file("sub")));
    test::writeFile(dir.file("a"), "abc");
    test::writeFile(dir.file("b"), "def");
    RecordingPage page;
    // "not-yet" does not exist. The last case names it through sub\.. in another case, and the
    // join must not create it as its destination.
    page.sources = {dir.file("a"), dir.file("b"), dir.file("not-yet")};
    page.destination = GetParam().destination(dir);

    // A returned Failure means the join refused the destination.
    EXPECT_TRUE(JoinCommand().run(page));

    EXPECT_TRUE(page.atRestWithoutBox());
    // "a" keeps its bytes, so the join refused before opening the destination for writing even
    // when it resolves to "a".
    EXPECT_EQ(test::readFile(dir.file("a")), "abc");
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(dir.file("not-yet"))));
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, JoinIntoASourceSpelledOtherwiseTest,
    ::testing::Values(
        SpellingCase{"SlashesAndDots", [](const TempDir& d) { return d.prefix() + "sub/../.\\a"; }},
        SpellingCase{"OtherCase", [](const TempDir& d) { return d.prefix() + ".\\A"; }},
        SpellingCase{"TrailingDot", [](const TempDir& d) { return d.prefix() + "a."; }},
        SpellingCase{"NotYetThereInOtherCase",
                     [](const TempDir& d) { return d.prefix() + "sub\\..\\NOT-YET"; }}),
    [](const auto& info) { return info.param.name; });

TEST(WindowsFilesTest, SplitRefusesAPartThatIsTheSourceSpelledOtherwise) {
    TempDir dir;
    const std::string content = test::patternBytes(3000);
    test::writeFile(dir.file("Section1.mvr"), content);
    RecordingPage page;
    // In the folder ".\" the first part Section1.mvr would be this source under another case. The
    // split must fail and leave the source's bytes untouched.
    page.source = dir.prefix() + "section1.MVR";
    page.folder = dir.prefix() + ".\\";
    page.partSize = "1";

    EXPECT_TRUE(SplitCommand().run(page));

    EXPECT_TRUE(page.atRestWithoutBox());
    EXPECT_EQ(test::readFile(dir.file("Section1.mvr")), content);
}

TEST(WindowsFilesTest, ReadsASourceThatAnotherProgramIsWriting) {
    TempDir dir;
    const std::string content = test::patternBytes(2048);
    test::writeFile(dir.file("log"), content);
    // Keeps the source open for writing while sharing read and write. The split is expected to
    // open it alongside this writer.
    const HANDLE writer = ::CreateFileW(test::fsPath(dir.file("log")).c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);

    RecordingPage page;
    page.source = dir.file("log");
    page.folder = dir.prefix();
    // Part size "2" for 2048 bytes, so the whole source lands in Section1.mvr.
    page.partSize = "2";
    const std::optional<Failure> failure = SplitCommand().run(page);
    ::CloseHandle(writer);

    EXPECT_FALSE(failure);
    EXPECT_EQ(test::readFile(dir.file("Section1.mvr")), content);
}

// Serves text once on a named pipe of its own, from a thread of its own.
class PipeServer {
public:
    explicit PipeServer(std::string text) : text_(std::move(text)) {
        // The process id keeps test processes running at once from colliding on one pipe name.
        name_ = "\\\\.\\pipe\\mervaro-test-" + std::to_string(::GetCurrentProcessId());
        // Outbound only, byte mode and blocking waits, with one instance. If creation fails pipe_
        // is INVALID_HANDLE_VALUE, which ready reports.
        pipe_ = ::CreateNamedPipeW(test::fsPath(name_).c_str(), PIPE_ACCESS_OUTBOUND,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
        serving_ = std::thread([this] {
            DWORD written = 0;
            // ERROR_PIPE_CONNECTED means a client connected between creation and this call, and
            // counts as connected.
            if (::ConnectNamedPipe(pipe_, nullptr) || ::GetLastError() == ERROR_PIPE_CONNECTED)
                ::WriteFile(pipe_, text_.data(), static_cast<DWORD>(text_.size()), &written,
                            nullptr);
            ::FlushFileBuffers(pipe_);
            ::DisconnectNamedPipe(pipe_);
        });
    }
    ~PipeServer() {
        // Ends a wait for a client that never came.
        ::CloseHandle(::CreateFileW(test::fsPath(name_).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
        // The thread uses pipe_, so it is joined before the handle is closed.
        serving_.join();
        ::CloseHandle(pipe_);
    }

    const std::string& name() const { return name_; }
    bool ready() const { return pipe_ != INVALID_HANDLE_VALUE; }

private:
    std::string text_;
    std::string name_;
    HANDLE pipe_;
    std::thread serving_;
};

TEST(WindowsFilesTest, JoinReadsANamedPipeToItsEnd) {
    TempDir dir;
    test::writeFile(dir.file("b"), "!");
    PipeServer server("from a pipe");
    ASSERT_TRUE(server.ready());
    RecordingPage page;
    page.destination = dir.file("out");
    // The pipe comes first, so the join must read it to its end before going on to "b".
    page.sources = {server.name(), dir.file("b")};

    const std::optional<Failure> failure = JoinCommand().run(page);
    // gtest evaluates the streamed message only when the check fails, so what() is called only on
    // a real Failure.
    EXPECT_FALSE(failure) << failure->what();

    EXPECT_EQ(test::readFile(dir.file("out")), "from a pipe!");
}

TEST(WindowsFilesTest, SplitRefusesSourcesOfNoKnowableSize) {
    TempDir dir;
    PipeServer server("from a pipe");
    ASSERT_TRUE(server.ready());
    // A pipe and the NUL device report no size. The split must refuse each at open, with this
    // exact message, before making any part.
    for (const std::string& source : {server.name(), std::string("NUL")}) {
        RecordingPage page;
        page.source = source;
        page.folder = dir.prefix();
        const std::optional<Failure> failure = SplitCommand().run(page);
        ASSERT_TRUE(failure) << source;
        EXPECT_EQ(std::string(failure->what()), "open " + mervaro::quoted(source) +
                                                    ": its size cannot be known before reading it");
        EXPECT_FALSE(std::filesystem::exists(test::fsPath(dir.file("Section1.mvr"))));
    }
}

TEST(WindowsFilesTest, AFolderIsNoSource) {
    TempDir dir;
    RecordingPage page;
    page.source = dir.file("");
    page.folder = dir.prefix();

    const std::optional<Failure> failure = SplitCommand().run(page);

    ASSERT_TRUE(failure);
    // The failure is expected at the open step, before any part is made.
    EXPECT_EQ(failure->operation(), "open");
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(dir.file("Section1.mvr"))));
}

// The source is sparse, so nothing near 4 GiB is written.
TEST(WindowsFilesTest, MeasuresAndReadsASourcePastFourGibibytes) {
    // 4 << 30 is 4294967296, just past what 32 bits can hold.
    constexpr std::int64_t kFourGiB = std::int64_t{4} << 30;
    TempDir dir;
    test::makeSparseFile(dir.file("big"), kFourGiB);
    {
        // The stream closes at the brace, so "tail!" is on disk before BinaryFile opens the file;
        // the size is then 4294967296 + 5.
        std::ofstream tail(test::fsPath(dir.file("big")), std::ios::binary | std::ios::app);
        tail << "tail!";
    }

    BinaryFile source = BinaryFile::openExisting(dir.file("big"));
    EXPECT_EQ(source.size(), kFourGiB + 5);
    BinaryFile copy = BinaryFile::create(dir.file("tail"));
    const FileStatus sourceStatus = source.status();
    const FileStatus copyStatus = copy.status();
    // Asks for up to 100 bytes from offset 4 GiB. Only 5 bytes remain, so the copy returns 5.
    EXPECT_EQ(RangeCopier().copy({source, sourceStatus, kFourGiB}, {copy, copyStatus, 0}, 100), 5);
    copy.close();
    EXPECT_EQ(test::readFile(dir.file("tail")), "tail!");

    RecordingPage page;
    page.source = dir.file("big");
    // The folder does not exist, so no part can be made. The log's first entry still shows the
    // full size, 4294967301, read beyond 32 bits.
    page.folder = dir.file("no-folder") + "\\";
    EXPECT_TRUE(SplitCommand().run(page)) << "no part can be created";
    EXPECT_EQ(page.log.front(), "maximum 4294967301");
}

TEST(WindowsFilesTest, AWriteTheDiskCannotTakeFailsWithTheSystemsReason) {
    // Skipped where the support code names no full device.
    if (test::fullDevice().empty()) GTEST_SKIP() << "no full device here";
    BinaryFile full = BinaryFile::create(test::fullDevice());
    const std::string data(100, 'd');
    try {
        full.writeBlock(std::as_bytes(std::span(data)));
        FAIL() << "a write to a full device passed";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.operation(), "write");
        EXPECT_EQ(failure.reason(), test::diskFullReason());
    }
}

TEST(WindowsFilesTest, ANameThatIsNotUtf8Fails) {
    try {
        // The name contains a byte that is not valid UTF-8. Opening must fail with its own reason
        // before any system call gets the name.
        BinaryFile::openExisting("bad\xff name");
        FAIL() << "opened a name that is not UTF-8";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.reason(), "the name is not valid UTF-8");
    }
}

TEST(WindowsFilesTest, SystemMessagesAreOneLineWithoutAFullStop) {
    for (const DWORD error : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_DISK_FULL}) {
        const std::string message = systemMessage(error);
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message;
        EXPECT_NE(message.back(), '.') << message;
    }
    // A code with no system text falls back to its decimal value: 0xE0001234 is 3758101044.
    EXPECT_EQ(systemMessage(0xE0001234), "Windows error 3758101044");
}

// A file made under a name Windows keeps for a device would be the device: what is written
// to it is gone, yet the command would report success. Every such name is refused before
// anything is written; names that only look alike are files like any other.
TEST(WindowsFilesTest, NamesKeptForDevicesAreRefusedForEveryFileMade) {
    TempDir dir;
    test::writeFile(dir.file("a"), "abc");
    test::writeFile(dir.file("b"), "def");
    // Device names are caught regardless of case, extension, extra dots or a trailing space.
    for (const std::string name :
         {"aux.txt", "NUL.bin", "COM1", "lpt9.log", "con ", "Prn.tar.gz", "com5.mvr"}) {
        SCOPED_TRACE(name);
        RecordingPage page;
        page.destination = dir.file(name);
        page.sources = {dir.file("a"), dir.file("b")};
        const std::optional<Failure> failure = JoinCommand().run(page);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->reason(), "Windows keeps this name for a device");
        EXPECT_TRUE(page.atRestWithoutBox());
        // BinaryFile's create and createNew refuse these names too, not only the join.
        EXPECT_THROW(BinaryFile::create(dir.file(name)), Failure);
        EXPECT_THROW(BinaryFile::createNew(dir.file(name)), Failure);
    }
    // Names that only resemble device names are ordinary files, so the join writes "abcdef" to
    // each.
    for (const std::string name : {"auxiliary.txt", "console", "COM10", "LPT0.txt", "nul-file"}) {
        SCOPED_TRACE(name);
        RecordingPage page;
        page.destination = dir.file(name);
        page.sources = {dir.file("a"), dir.file("b")};
        EXPECT_FALSE(JoinCommand().run(page));
        EXPECT_EQ(test::readFile(dir.file(name)), "abcdef");
    }
}

}  // namespace
}  // namespace mervaro
