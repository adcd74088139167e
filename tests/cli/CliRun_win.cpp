/*
 * Starts the CLI directly with CreateProcessW and quotes each argument so the child parses it back
 * unchanged. Standard input, output and error are inheritable handles on files, each closed by its
 * Handle when runCli returns. The locale cannot be set per run here, so runsCanSpeak asks whether
 * the session's interface language is the one the setting wants.
 */
#include "CliRun.h"

#include <stdexcept>

#include <windows.h>

namespace mervaro::test {

namespace {

// One argument as CommandLineToArgvW will read it back: in quotes, with the backslashes
// before a quote doubled and the quote itself escaped.
std::wstring quotedArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // A run of backslashes is only special before a quote: there each is doubled and one more
        // escapes the quote, so a\"b becomes a\\\"b; before any other character they are copied as
        // they are.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// Owns one handle: throws on INVALID_HANDLE_VALUE, closes it on destruction and cannot be copied,
// so no handle is closed twice.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {
        if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a stream");
    }
    ~Handle() { ::CloseHandle(handle_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

HANDLE inheritable(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(fsPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool runsCanSpeak(const CliSetting& setting) {
    return (PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_RUSSIAN) == setting.russian;
}

CliRun runCli(const TempDir& dir, const std::vector<std::string>& arguments,
              const CliSetting& setting) {
    const std::wstring program = std::filesystem::absolute(MERVARO_CLI).wstring();
    std::wstring commandLine = quotedArgument(program);
    for (const std::string& argument : arguments)
        commandLine += L" " + quotedArgument(fsPath(argument).wstring());

    const Handle input(
        inheritable(setting.input.empty() ? "NUL" : setting.input, GENERIC_READ, OPEN_EXISTING));
    const Handle output(inheritable(setting.output.empty() ? dir.file("stdout") : setting.output,
                                    GENERIC_WRITE, CREATE_ALWAYS));
    const Handle error(inheritable(dir.file("stderr"), GENERIC_WRITE, CREATE_ALWAYS));
    // With output sent elsewhere the stdout file is still emptied, so out reads as empty rather
    // than as an earlier run's text.
    if (!setting.output.empty()) writeFile(dir.file("stdout"), "");

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = output.get();
    startup.hStdError = error.get();
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          nullptr, &startup, &process))
        throw std::runtime_error("cannot start " + std::string(MERVARO_CLI));
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return {static_cast<int>(status), readFile(dir.file("stdout")), readFile(dir.file("stderr"))};
}

}  // namespace mervaro::test
