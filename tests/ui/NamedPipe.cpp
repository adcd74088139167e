/*
 * Creates a FIFO at a path and serves the test's end of it on a background thread. feed writes the
 * given bytes, and drain collects all the other side writes. drained, or the destructor, joins
 * that thread before the result is used or the object goes away.
 */
#include "tests/ui/NamedPipe.h"

#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NamedPipe::NamedPipe(std::string path) : path_(std::move(path)) {
    // mkfifo fails if anything already exists at the path, so each pipe needs a fresh name. Mode
    // 0600 gives access to the owner only.
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("no pipe at " + path_);
}

NamedPipe::~NamedPipe() {
    if (end_.joinable()) end_.join();
}

void NamedPipe::feed(std::string bytes) {
    end_ = std::thread([this, bytes = std::move(bytes)] {
        // Opening a FIFO blocks until the command opens the other end, so this thread waits here
        // without holding up the test.
        const int fd = ::open(path_.c_str(), O_WRONLY);
        if (fd < 0) return;
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
            // A short write returns fewer bytes than asked, and the loop resumes from done.
            if (written <= 0) break;
            done += static_cast<std::size_t>(written);
        }
        ::close(fd);
    });
}

void NamedPipe::drain() {
    end_ = std::thread([this] {
        const int fd = ::open(path_.c_str(), O_RDONLY);
        if (fd < 0) return;
        char block[4096];
        for (ssize_t count; (count = ::read(fd, block, sizeof block)) > 0;)
            drained_.append(block, static_cast<std::size_t>(count));
        ::close(fd);
    });
}

const std::string& NamedPipe::drained() {
    if (end_.joinable()) end_.join();
    return drained_;
}
