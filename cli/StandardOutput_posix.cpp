#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace mervaro {

namespace {

int firstError = 0;

void remember(int error) {
    if (firstError == 0) firstError = error;
}

}  // namespace

void writeLine(std::string_view text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                         std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
    if (!written) remember(errno != 0 ? errno : EIO);
}

std::optional<std::string> closeStandardOutput() {
    errno = 0;
    if (std::fclose(stdout) != 0) remember(errno != 0 ? errno : EIO);
    if (firstError == 0) return std::nullopt;
    return std::string("write error: ") + std::strerror(firstError);
}

void writeError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace mervaro
