// Loaded into mervaro-cli by a test: a file system that cannot change a file's size once it
// is made, as some FUSE file systems (FAT among them) refuse to.

#include <cerrno>

#include <sys/types.h>

extern "C" {

int ftruncate(int, off_t) {
    errno = EPERM;
    return -1;
}

int ftruncate64(int fd, off_t length) { return ftruncate(fd, length); }
}
