/*
 * Reads a file again through a handle of its own from ReOpenFile, giving each read's offset in an
 * OVERLAPPED.
 */
#include "engine/checksums/SecondReader.h"

#include <windows.h>

#include <algorithm>

#include "engine/system/SystemFailure_win.h"

namespace mervaro {

// A handle of its own, with a position of its own: the command's copy moves its handle's
// position as it reads.
SecondReader::SecondReader(const BinaryFile& file)
    : handle_(::ReOpenFile(file.descriptor(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0)),
      path_(file.path()) {
    if (handle_ == INVALID_HANDLE_VALUE) {
        handle_ = kNoFile;
        throw lastErrorFailure(Operation::open, path_);
    }
}

SecondReader::~SecondReader() {
    if (handle_ != kNoFile) ::CloseHandle(handle_);
}

std::size_t SecondReader::readAt(std::span<std::byte> buffer, std::int64_t offset) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        OVERLAPPED at{};
        // Split over two DWORDs: an offset of 5 GiB, 0x140000000, gives Offset 0x40000000 and
        // OffsetHigh 1.
        const auto from = static_cast<std::uint64_t>(offset) + done;
        at.Offset = static_cast<DWORD>(from);
        at.OffsetHigh = static_cast<DWORD>(from >> 32);
        const auto wanted =
            static_cast<DWORD>(std::min<std::size_t>(buffer.size() - done, 1u << 30));
        DWORD read = 0;
        if (!::ReadFile(handle_, buffer.data() + done, wanted, &read, &at)) {
            // A synchronous read at or past the end can fail with ERROR_HANDLE_EOF, taken as the
            // end like zero bytes.
            if (::GetLastError() == ERROR_HANDLE_EOF) break;
            throw lastErrorFailure(Operation::read, path_);
        }
        if (read == 0) break;
        done += read;
    }
    return done;
}

}  // namespace mervaro
