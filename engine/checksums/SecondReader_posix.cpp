/*
 * Reads a file again through a duplicate of its descriptor, with pread, so the position both share
 * stays where the command left it.
 */
#include "engine/checksums/SecondReader.h"

#include <cerrno>

#include <unistd.h>

#include "engine/Failure.h"
#include "engine/system/Interruptible_posix.h"

namespace mervaro {

// A duplicate shares the file's position, which pread neither uses nor moves.
SecondReader::SecondReader(const BinaryFile& file)
    : handle_(::dup(file.descriptor())), path_(file.path()) {
    if (handle_ < 0) throw Failure::system(Operation::open, path_, errno);
}

SecondReader::~SecondReader() { ::close(handle_); }

std::size_t SecondReader::readAt(std::span<std::byte> buffer, std::int64_t offset) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t read = retried([&] {
            // Loops because pread may give fewer bytes than asked; each pass resumes at offset +
            // done.
            return ::pread(handle_, buffer.data() + done, buffer.size() - done,
                           static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        });
        if (read < 0) throw Failure::system(Operation::read, path_, errno);
        // Zero is the file's end, the only place fewer bytes come back.
        if (read == 0) break;
        done += static_cast<std::size_t>(read);
    }
    return done;
}

}  // namespace mervaro
