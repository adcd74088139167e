#pragma once

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace mervaro::test {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// What the program runs with besides its arguments.
struct CliSetting {
    std::string input = {};   // a file read as standard input; none when empty
    std::string output = {};  // a file written as standard output instead of the captured one
    // A file size limit in blocks of 512 bytes, set by the shell (POSIX systems only).
    std::string fileSizeLimit = {};
    // The output file is appended to rather than emptied first (POSIX systems only).
    bool appendOutput = false;
    // The input file reaches standard input through a pipe (POSIX systems only).
    bool pipedInput = false;
    // The user's locale asks for Russian messages; otherwise it asks for none, which is English.
    bool russian = false;
};

// Whether a run can speak the language the setting asks for. The locale is set per run on
// POSIX systems; on Windows the program speaks the user's interface language, which Wine
// takes for every process of a session from the locale that session started in.
bool runsCanSpeak(const CliSetting& setting);

// Runs mervaro-cli with its output captured in files of dir (so standard error is no
// terminal) and waits for it to end.
CliRun runCli(const TempDir& dir, const std::vector<std::string>& arguments,
              const CliSetting& setting = {});

}  // namespace mervaro::test
