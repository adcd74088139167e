#pragma once

#include <cerrno>

namespace mervaro {

// Whether copy_file_range failed only because the kernel or one of the file systems does
// not offer the copy for this pair of files, so that a copy through a buffer will do.
inline bool kernelCopyNotOffered(int error) {
    switch (error) {
        case ENOSYS:
        case EXDEV:
        case EINVAL:
        case EOPNOTSUPP:
        case EBADF:
        case EPERM:
            return true;
        default:
            return false;
    }
}

}  // namespace mervaro
