/*
 * Runs the engine's split and join commands and BinaryFile against the Windows file system. The
 * cases cover Cyrillic names, folders past 260 characters, different spellings of one file, named
 * pipes, device names, sparse files past 4 GiB and a full device. Commands return an Outcome that
 * is Done on success; failureOf takes the Failure out of one that is not. RecordingProgress keeps
 * a log whose first entry announces the work. Paths travel as UTF-8 strings and go through fsPath
 * wherever the test calls std::filesystem or Win32 itself.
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

#include "engine/Failure.h"
#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "engine/copy/RangeCopier.h"
#include "engine/system/ApiPath_win.h"
#include "engine/system/BinaryFile.h"
#include "engine/system/SystemFailure_win.h"
#include "engine/text/Quoted.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::failureOf;
using test::RecordingProgress;
using test::TempDir;

// Done is one alternative of the Outcome variant; any other alternative means the command did not
// finish.
bool isDone(const Outcome& outcome) { return std::holds_alternative<Done>(outcome); }

// Cuts the source into 1 KB parts and joins them back into destination; gives the parts.
std::vector<std::string> splitAndJoin(const std::string& source, const std::string& prefix,
                                      const std::string& destination) {
    RecordingProgress progress;
    // The destination is set now; the sources are filled in once split has made the parts.
    JoinRequest joining{destination, {}};
    EXPECT_TRUE(isDone(split({source, prefix, 1024}, progress)));
    // Probes Section1.mvr, Section2.mvr, … under the prefix until one is missing, so the list
    // holds exactly the parts split made, in order. With 3000 bytes and 1024-byte parts, that is
    // three.
    for (int n = 1;
         std::filesystem::exists(test::fsPath(prefix + "Section" + std::to_string(n) + ".mvr"));
         ++n)
        joining.sources.push_back(prefix + "Section" + std::to_string(n) + ".mvr");
    EXPECT_TRUE(isDone(join(joining, progress)));
    return joining.sources;
}

TEST(WindowsFilesTest, SplitsAndJoinsUnderCyrillicNames) {
    TempDir dir;
    // The UTF-8 name goes through fsPath first, because std::filesystem would read a narrow
    // std::string in the ANSI code page.
    std::filesystem::create_directory(test::fsPath(dir.file("Части файла")));
    const std::string content = test::patternBytes(3000);
    test::writeFile(dir.file("Исходный файл.bin"), content);

    // The prefix ends in a backslash, so the parts go inside the Cyrillic folder rather than
    // beside it.
    const std::vector<std::string> parts = splitAndJoin(
        dir.file("Исходный файл.bin"), dir.file("Части файла") + "\\", dir.file("Итог.bin"));

    EXPECT_EQ(parts.size(), 3u);
    // Checked under wide names, independently of how the engine converts the UTF-8 it was given.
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

    const std::vector<std::string> parts =
        splitAndJoin(dir.file("source"), folder, dir.file("joined"));

    EXPECT_EQ(parts.size(), 3u);
    // Even a part's full name is longer than 260 characters, so the engine must reach it past the
    // limit.
    EXPECT_GT(parts.front().size(), 260u);
    EXPECT_EQ(test::readFile(dir.file("joined")), content);
}

// Wine has no 260-character limit to show; the form the API gets is what lifts it on Windows.
TEST(WindowsFilesTest, NamesReachTheApiAbsoluteAndPrefixedForAnyLength) {
    for (const auto& [path, expected] :
         {std::pair{"C:/a/./b/../Файл.txt", L"\\\\?\\C:\\a\\Файл.txt"},
          std::pair{"\\\\server\\share\\x", L"\\\\?\\UNC\\server\\share\\x"},
          std::pair{"\\\\?\\C:\\as\\it\\stands", L"\\\\?\\C:\\as\\it\\stands"},
          std::pair{"\\\\.\\pipe\\p", L"\\\\.\\pipe\\p"}, std::pair{"NUL", L"\\\\.\\NUL"}})
        EXPECT_EQ(apiPath(path, Operation::open), expected) << path;
}

// One way of spelling a name that reaches a join source; name titles the test instance and its
// failure output.
struct SpellingCase {
    std::string name;
    std::function<std::string(const TempDir&)> destination;  // spelled against a source

    // Lets gtest print a case by its name rather than as raw bytes.
    friend void PrintTo(const SpellingCase& c, std::ostream* out) { *out << c.name; }
};

class JoinIntoASourceSpelledOtherwiseTest : public ::testing::TestWithParam<SpellingCase> {};

// The sources are a, b and not-yet, the last not existing. Each spelling of the destination must
// be refused with isASource before anything is created.
TEST_P(JoinIntoASourceSpelledOtherwiseTest, FailsBeforeTheDestinationIsCreated) {
    TempDir dir;
    std::filesystem::create_directory(test::fsPath(dir.file("sub")));
    test::writeFile(dir.file("a"), "abc");
    test::writeFile(dir.file("b"), "def");
    RecordingProgress progress;
    const JoinRequest request{GetParam().destination(dir),
                              {dir.file("a"), dir.file("b"), dir.file("not-yet")}};

    const Failure failure = failureOf(join(request, progress));

    EXPECT_EQ(failure.operation, Operation::create);
    EXPECT_EQ(failure.path, request.destination);
    EXPECT_EQ(failure.reason, Reason::isASource);
    // a's content is unchanged, so no open for writing truncated it.
    EXPECT_EQ(test::readFile(dir.file("a")), "abc");
    // For the NotYetThereInOtherCase spelling, the destination is the missing source itself; no
    // file appearing shows the refusal came before creation.
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(dir.file("not-yet"))));
}

// The spellings go through sub\.. and .\, change the letters' case, or end in a dot, which Windows
// drops from a name. The last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Spellings, JoinIntoASourceSpelledOtherwiseTest,
    ::testing::Values(
        SpellingCase{"SlashesAndDots", [](const TempDir& d) { return d.prefix() + "sub/../.\\a"; }},
        SpellingCase{"OtherCase", [](const TempDir& d) { return d.prefix() + ".\\A"; }},
        SpellingCase{"TrailingDot", [](const TempDir& d) { return d.prefix() + "a."; }},
        SpellingCase{"NotYetThereInOtherCase",
                     [](const TempDir& d) { return d.prefix() + "sub\\..\\NOT-YET"; }}),
    [](const auto& tested) { return tested.param.name; });

TEST(WindowsFilesTest, SplitRefusesAPartThatIsTheSourceSpelledOtherwise) {
    TempDir dir;
    const std::string content = test::patternBytes(3000);
    test::writeFile(dir.file("Section1.mvr"), content);
    RecordingProgress progress;

    // The source is the existing Section1.mvr in other case, and the prefix ends in .\, so the
    // first part name is the source itself under another spelling.
    const Failure failure =
        failureOf(split({dir.prefix() + "section1.MVR", dir.prefix() + ".\\", 1024}, progress));

    EXPECT_EQ(failure.operation, Operation::create);
    // The path in the Failure is the prefix plus the part name as the engine built it, not a
    // normalised form.
    EXPECT_EQ(failure.path, dir.prefix() + ".\\Section1.mvr");
    EXPECT_EQ(failure.reason, Reason::isTheSource);
    EXPECT_EQ(test::readFile(dir.file("Section1.mvr")), content);
}

TEST(WindowsFilesTest, ReadsASourceThatAnotherProgramIsWriting) {
    TempDir dir;
    const std::string content = test::patternBytes(2048);
    test::writeFile(dir.file("log"), content);
    // The writer's handle stays open throughout the split. Win32 lets the split open the source
    // only if it shares write access with this writer.
    const HANDLE writer = ::CreateFileW(test::fsPath(dir.file("log")).c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);

    RecordingProgress progress;
    // The part size equals the content size, so one part is expected.
    const Outcome outcome = split({dir.file("log"), dir.prefix(), 2048}, progress);
    ::CloseHandle(writer);

    EXPECT_TRUE(isDone(outcome)) << test::describe(outcome);
    EXPECT_EQ(test::readFile(dir.file("Section1.mvr")), content);
}

// Serves text once on a named pipe of its own, from a thread of its own.
class PipeServer {
public:
    // The pipe name carries the process id, so test processes running side by side get different
    // pipes. The pipe allows one instance, outbound only, in byte mode. The thread waits for one
    // client, writes the text, and then lets go of the client.
    explicit PipeServer(std::string text) : text_(std::move(text)) {
        name_ = "\\\\.\\pipe\\mervaro-test-" + std::to_string(::GetCurrentProcessId());
        // If creation fails, pipe_ holds INVALID_HANDLE_VALUE and ready() reports false.
        pipe_ = ::CreateNamedPipeW(test::fsPath(name_).c_str(), PIPE_ACCESS_OUTBOUND,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
        serving_ = std::thread([this] {
            DWORD written = 0;
            // ERROR_PIPE_CONNECTED means a client connected before ConnectNamedPipe was called,
            // which counts as connected too.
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
        // The thread is joined before the pipe handle is closed, so it never uses a closed handle.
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
    RecordingProgress progress;

    // The pipe's name is passed as a join source like any file path, ahead of the ordinary file b.
    const Outcome outcome = join({dir.file("out"), {server.name(), dir.file("b")}}, progress);
    EXPECT_TRUE(isDone(outcome)) << test::describe(outcome);
    EXPECT_EQ(progress.log.front(), "started ?/2") << "a pipe tells no size beforehand";

    EXPECT_EQ(test::readFile(dir.file("out")), "from a pipe!");
}

TEST(WindowsFilesTest, SplitRefusesSourcesOfNoKnowableSize) {
    TempDir dir;
    PipeServer server("from a pipe");
    ASSERT_TRUE(server.ready());
    // Both the pipe and NUL are refused at open with sizeUnknown, since split must know the size
    // before it cuts.
    for (const std::string& source : {server.name(), std::string("NUL")}) {
        RecordingProgress progress;
        const Failure failure = failureOf(split({source, dir.prefix(), 65536}, progress));
        EXPECT_EQ(failure.operation, Operation::open) << source;
        EXPECT_EQ(failure.path, source);
        EXPECT_EQ(failure.reason, Reason::sizeUnknown);
        // Checked for each source: no first part exists, so the refusal came before any part was
        // created.
        EXPECT_FALSE(std::filesystem::exists(test::fsPath(dir.file("Section1.mvr"))));
    }
}

TEST(WindowsFilesTest, AFolderIsNoSource) {
    TempDir dir;
    RecordingProgress progress;

    // A folder given as the source fails at open with the system's reason, and no part is made.
    const Failure failure = failureOf(split({dir.file(""), dir.prefix(), 65536}, progress));

    EXPECT_EQ(failure.operation, Operation::open);
    EXPECT_EQ(failure.path, dir.file(""));
    EXPECT_EQ(failure.reason, Reason::system);
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(dir.file("Section1.mvr"))));
}

// The source is sparse, so nothing near 4 GiB is written.
TEST(WindowsFilesTest, MeasuresAndReadsASourcePastFourGibibytes) {
    constexpr std::int64_t kFourGiB = std::int64_t{4} << 30;
    TempDir dir;
    // The sparse file holds 4 GiB without writing them; 5 bytes are then appended, giving
    // 4294967301.
    test::makeSparseFile(dir.file("big"), kFourGiB);
    {
        std::ofstream tail(test::fsPath(dir.file("big")), std::ios::binary | std::ios::app);
        tail << "tail!";
    }

    BinaryFile source = BinaryFile::openExisting(dir.file("big"));
    EXPECT_EQ(source.size(), kFourGiB + 5);
    BinaryFile copy = BinaryFile::create(dir.file("tail"));
    // Each file's status is taken once and passed along with the file to the copier.
    const FileStatus sourceStatus = source.status();
    const FileStatus copyStatus = copy.status();
    // Copying starts at offset 4 GiB and returns 5, the bytes that lie past it, though 100 was
    // passed.
    EXPECT_EQ(RangeCopier().copy({source, sourceStatus, kFourGiB}, {copy, copyStatus, 0}, 100), 5);
    copy.close();
    EXPECT_EQ(test::readFile(dir.file("tail")), "tail!");

    RecordingProgress progress;
    const Failure failure =
        failureOf(split({dir.file("big"), dir.file("no-folder") + "\\", 65536}, progress));
    EXPECT_EQ(failure.operation, Operation::create) << "no part can be created";
    // 4294967301 bytes in 65536-byte parts is 65536 full parts plus 5 bytes, so 65537 parts. The
    // work is announced before the first part fails to be created in the missing folder.
    EXPECT_EQ(progress.log.front(), "started 4294967301/65537");
}

TEST(WindowsFilesTest, AWriteTheDiskCannotTakeFailsWithTheSystemsReason) {
    // The helper gives an empty name where the machine has no full device, and the test skips.
    if (test::fullDevice().empty()) GTEST_SKIP() << "no full device here";
    BinaryFile full = BinaryFile::create(test::fullDevice());
    const std::string data(100, 'd');
    try {
        full.writeBlock(std::as_bytes(std::span(data)));
        FAIL() << "a write to a full device passed";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.operation, Operation::write);
        EXPECT_EQ(failure.reason, Reason::system);
        EXPECT_EQ(systemReason(failure.systemCode), test::diskFullReason());
    }
}

TEST(WindowsFilesTest, ANameThatIsNotUtf8Fails) {
    try {
        // The byte 0xFF never occurs in UTF-8, so the name cannot be turned into UTF-16. It fails
        // under open with notUnicode, and the path is kept as given.
        BinaryFile::openExisting("bad\xff name");
        FAIL() << "opened a name that is not UTF-8";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.operation, Operation::open);
        EXPECT_EQ(failure.path, "bad\xff name");
        EXPECT_EQ(failure.reason, Reason::notUnicode);
    }
}

TEST(WindowsFilesTest, SystemMessagesAreOneLineWithoutAFullStop) {
    for (const DWORD error :
         std::initializer_list<DWORD>{ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_DISK_FULL}) {
        const std::string message = systemMessage(error);
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message;
        EXPECT_NE(message.back(), '.') << message;
    }
    // A code with no system text falls back to "Windows error" and the code in decimal: 0xE0001234
    // is 3758101044.
    EXPECT_EQ(systemMessage(0xE0001234), "Windows error 3758101044");
    EXPECT_EQ(systemReason(ERROR_DISK_FULL), systemMessage(ERROR_DISK_FULL));
}

// A file made under a name Windows keeps for a device would be the device: what is written
// to it is gone, yet the command would report success. Every such name is refused before
// anything is written; names that only look alike are files like any other.
TEST(WindowsFilesTest, NamesKeptForDevicesAreRefusedForEveryFileMade) {
    TempDir dir;
    test::writeFile(dir.file("a"), "abc");
    test::writeFile(dir.file("b"), "def");
    // Case does not matter, and neither does a trailing blank or any extension after the device
    // name. The refusal covers join's destination and both create forms.
    for (const std::string name :
         {"aux.txt", "NUL.bin", "COM1", "lpt9.log", "con ", "Prn.tar.gz", "com5.mvr"}) {
        SCOPED_TRACE(name);
        RecordingProgress progress;
        const Failure failure =
            failureOf(join({dir.file(name), {dir.file("a"), dir.file("b")}}, progress));
        EXPECT_EQ(failure.operation, Operation::create);
        EXPECT_EQ(failure.path, dir.file(name));
        EXPECT_EQ(failure.reason, Reason::deviceName);
        EXPECT_THROW(BinaryFile::create(dir.file(name)), Failure);
        EXPECT_THROW(BinaryFile::createNew(dir.file(name)), Failure);
    }
    // A device name inside a longer word, as well as COM10 and LPT0, is an ordinary file name;
    // join writes a then b into it.
    for (const std::string name : {"auxiliary.txt", "console", "COM10", "LPT0.txt", "nul-file"}) {
        SCOPED_TRACE(name);
        RecordingProgress progress;
        EXPECT_TRUE(isDone(join({dir.file(name), {dir.file("a"), dir.file("b")}}, progress)));
        EXPECT_EQ(test::readFile(dir.file(name)), "abcdef");
    }
}

}  // namespace
}  // namespace mervaro
