/*
 * Refuses writing that a file system cannot hold, testing the largest-file limit before free room,
 * so a file that is too large reports that reason even when room is also short.
 */
#include "engine/copy/RoomCheck.h"

namespace mervaro {

std::optional<Failure> roomRefusal(const Room& room, const std::string& path,
                                   const Writing& writing) {
    if (room.largestFile && writing.largestFile > *room.largestFile) {
        Failure failure = Failure::rule(
            Operation::create, path,
            writing.parts ? Reason::partTooLargeForFileSystem : Reason::fileTooLargeForFileSystem);
        failure.item = *room.largestFile;
        return failure;
    }
    // Sharing blocks skips only the free-room test, and a figure the system leaves unsaid skips
    // its own test.
    if (room.freeBytes && !writing.sharesBlocks && writing.bytes > *room.freeBytes) {
        Failure failure = Failure::rule(Operation::create, path, Reason::noRoom);
        failure.item = writing.bytes;
        failure.available = *room.freeBytes;
        return failure;
    }
    return std::nullopt;
}

}  // namespace mervaro
