/*
 * Starts the built program as a child process with its standard output and error sent to files,
 * then checks its exit status and what each file holds. runProgram creates both files in a
 * temporary folder, hands them to the child through the startup information, waits for the child
 * to end and reads the files back. The tests run it with the version flag, the help flag, and a
 * flag given without its file.
 */
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <windows.h>

#include "Version.h"
#include "tests/support/TestFiles.h"

namespace {

using mervaro::test::TempDir;

struct ProgramRun {
    DWORD status;
    std::string out;
    std::string err;
};

HANDLE inheritable(const std::string& path) {
    // The TRUE member makes the handle inheritable, which the child needs, since CreateProcessW is
    // called with handle inheritance on. CREATE_ALWAYS empties any file already there.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE file =
        CreateFileW(mervaro::test::fsPath(path).c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
    return file;
}

// Runs the window's program with its output going into files, as a redirection in a
// console does. A box shown instead would wait for a user: the run is given up on then.
ProgramRun runProgram(const std::wstring& arguments) {
    const TempDir dir;
    const std::wstring program = std::filesystem::absolute(MERVARO_APP).wstring();
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    const HANDLE out = inheritable(dir.file("stdout"));
    const HANDLE err = inheritable(dir.file("stderr"));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        0, nullptr, nullptr, &startup, &process);
    // The child has its own inherited copies, so the parent can close these at once. Closing them
    // before the start check means they are closed even when the start fails.
    CloseHandle(out);
    CloseHandle(err);
    if (!started) throw std::runtime_error("cannot start the program");
    // The timeout is 60000 ms, one minute. A child still running then is ended with status 99 and
    // waited on, so its exit code can be read and its files are complete.
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, INFINITE);
        ADD_FAILURE() << "the program did not end";
    }
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {status, mervaro::test::readFile(dir.file("stdout")),
            mervaro::test::readFile(dir.file("stderr"))};
}

TEST(StartUpTest, PrintsTheVersionAndHelpIntoRedirectedOutput) {
    const ProgramRun version = runProgram(L"--version");
    EXPECT_EQ(version.status, 0u);
    EXPECT_TRUE(version.out.starts_with("mervaro " MERVARO_VERSION "\nCopyright (C) "))
        << version.out;
    EXPECT_EQ(version.err, "");

    const ProgramRun help = runProgram(L"-h");
    EXPECT_EQ(help.status, 0u);
    EXPECT_TRUE(help.out.starts_with("Использование:\n  mervaro [ФАЙЛ]...\n")) << help.out;
}

TEST(StartUpTest, ArgumentsThatMakeNoSenseAreToldWithStatus2) {
    const ProgramRun run = runProgram(L"--split");
    // A flag that lacks its argument gives status 2, writes nothing to standard output, and writes
    // the message and a hint to standard error.
    EXPECT_EQ(run.status, 2u);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mervaro: параметру '--split' нужен файл\nПодробнее: 'mervaro --help'.\n");
}

}  // namespace
