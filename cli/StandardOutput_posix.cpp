#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mervaro {

std::optional<std::string> closeStandardOutput() {
    errno = 0;
    const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    const int flushError = errno;
    // A standard output closed from the start (>&-) that was never written to is no failure.
    if (written && (std::fclose(stdout) == 0 || errno == EBADF)) return std::nullopt;
    const int error = written ? errno : flushError;
    return std::string("write error: ") + std::strerror(error != 0 ? error : EIO);
}

std::optional<std::string> standardOutputRefusesJoin() {
    struct stat status {};
    if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags >= 0 && (flags & O_APPEND) != 0)
        return "standard output is a file open for appending (>>); the join writes a file "
               "from its start";
    if (::lseek(STDOUT_FILENO, 0, SEEK_CUR) > 0)
        return "standard output is a file written past its start; the join writes a file "
               "from its start";
    return std::nullopt;
}

void writeError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace mervaro
