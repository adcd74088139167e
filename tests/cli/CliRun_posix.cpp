/*
 * Builds one shell command that sets the locale and, when asked, a file size limit and piped
 * input, runs the CLI with each argument single-quoted and its streams sent to files of dir, and
 * reads those files back.
 */
#include "CliRun.h"

#include <cstdlib>

#include <sys/wait.h>

namespace mervaro::test {

bool runsCanSpeak(const CliSetting&) { return true; }

CliRun runCli(const TempDir& dir, const std::vector<std::string>& arguments,
              const CliSetting& setting) {
    std::string command = setting.russian ? "export LC_ALL=ru_RU.UTF-8; " : "export LC_ALL=C; ";
    if (!setting.fileSizeLimit.empty()) command += "ulimit -f " + setting.fileSizeLimit + "; ";
    if (setting.pipedInput) command += "cat '" + setting.input + "' | ";
    command += MERVARO_CLI;
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " >'" + dir.file("stdout") + "' 2>'" + dir.file("stderr") + "'";
    if (!setting.input.empty() && !setting.pipedInput) command += " <'" + setting.input + "'";
    // The shell applies redirections in order, so this one replaces the earlier one to stdout,
    // which is left empty.
    if (!setting.output.empty())
        command += (setting.appendOutput ? " >>'" : " >'") + setting.output + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir.file("stdout")),
            readFile(dir.file("stderr"))};
}

}  // namespace mervaro::test
