/*
 * Copies inside the kernel with copy_file_range. A pair of files it cannot copy returns nothing,
 * so a buffer copy can follow; any other error throws.
 */
#include "commands/KernelCopy.h"

#include <cerrno>

#include <unistd.h>

#include "commands/Failure.h"
#include "commands/KernelCopyOffered_linux.h"

namespace mervaro {

std::optional<std::size_t> kernelCopy(BinaryFile& from, BinaryFile& to, std::size_t count) {
    ssize_t copied;
    do {
        // Null offsets make the kernel use and advance each file's own position.
        copied = ::copy_file_range(from.descriptor(), nullptr, to.descriptor(), nullptr, count, 0);
    } while (copied < 0 && errno == EINTR);
    if (copied >= 0) return static_cast<std::size_t>(copied);
    if (kernelCopyNotOffered(errno)) return std::nullopt;
    throw Failure::fromErrno("copy from " + quoted(from.path()) + " to", to.path(), errno);
}

}  // namespace mervaro
