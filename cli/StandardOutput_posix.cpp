/*
 * Standard streams go through C stdio; closing output flushes it first, so a write error still
 * held in its buffer surfaces here, with translated wording around strerror's reason.
 */
#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "cli/Translation.h"

namespace mervaro {

std::optional<std::string> closeStandardOutput() {
    // Cleared so that a flush failing without setting errno falls back to EIO.
    errno = 0;
    const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    const int flushError = errno;
    // A standard output closed from the start (>&-) that was never written to is no failure.
    if (written && (std::fclose(stdout) == 0 || errno == EBADF)) return std::nullopt;
    const int error = written ? errno : flushError;
    return filled(translated("write error: %1"), {std::strerror(error != 0 ? error : EIO)});
}

void writeOutput(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void writeError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace mervaro
