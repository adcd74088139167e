#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/copy/FileStatus.h"
#include "engine/system/FileHandle.h"
#include "engine/system/FileIdentity.h"

namespace mervaro {

// A file opened by one command and closed on every way out of it. Every operation is
// checked as it happens; a failure throws Failure naming the operation, the path and
// the system's reason.
class BinaryFile {
public:
    // Opens a file that must exist, for reading only: read-only files can be sources. A
    // folder is refused; a pipe is opened once it has a writer, as reading it would wait.
    static BinaryFile openExisting(const std::string& path);
    // As openExisting, and tells what the look at the file that refuses a folder saw.
    static BinaryFile openExisting(const std::string& path, FileStatus& status);
    // As openExisting, for a source whose size must be known before it is read: a regular
    // file or a block device. A pipe, a terminal or a file that reports no size yet has
    // content is refused at once, before anything is read or written.
    static BinaryFile openMeasurable(const std::string& path);
    // The process's standard input, such as a list of names piped in; named "-".
    static BinaryFile standardInput();
    // The process's standard output, written from where it stands; named "-".
    static BinaryFile standardOutput();
    // From this call on, the name "-" stands for the standard streams, as command-line
    // programs take it: openMeasurable gives standard input (its whole file, from its
    // start), create gives standard output. Without the call, as in the window, "-" is a
    // file's name like any other.
    static void letDashNameStandardStreams();
    // Whether the name stands for a standard stream rather than a file.
    static bool namesStandardStream(const std::string& path);
    // Creates the file, or empties the existing one, for writing.
    static BinaryFile create(const std::string& path);
    // Creates the file for writing when nothing has its name yet (no file, folder or link);
    // gives nothing when something has. A file made here can be no other file.
    static std::optional<BinaryFile> createNew(const std::string& path);
    // Opens the file for writing, creating it where nothing has its name yet, and leaves its
    // content alone: the caller sees what it is before it empties it. A link is written
    // through to the file it leads to, as cp does; one that leads nowhere is refused
    // (danglingLink), as a file made through it could be anywhere.
    static BinaryFile openForOverwrite(const std::string& path);
    // As openForOverwrite for a name that has something already: makes no file.
    static BinaryFile openForWriting(const std::string& path);

    BinaryFile(BinaryFile&& other) noexcept;
    BinaryFile& operator=(BinaryFile&& other) noexcept;
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    // Closes quietly: a failure path has no one to tell.
    ~BinaryFile();

    // Reads up to buffer.size() bytes; fewer, even none, is no failure.
    std::size_t readBlock(std::span<std::byte> buffer);
    // Writes and returns how many bytes were stored; fewer than asked is no failure.
    std::size_t writeBlockReporting(std::span<const std::byte> data);
    // Writes every byte of data; storing fewer is a failure.
    void writeBlock(std::span<const std::byte> data);

    // A block device's size is where it ends; a file of no knowable size fails.
    std::int64_t size() const;
    FileStatus status() const;
    void setPosition(std::int64_t offset);
    // Cuts or extends a regular file: a hole at its end has no bytes that would set its size.
    void setSize(std::int64_t size);
    // Closes and reports a failed close; afterwards the object holds no file.
    void close();

    const std::string& path() const { return path_; }
    // The path of the open file with every link on the way followed: where a file to be
    // replaced in its own folder is.
    std::string finalPath() const;
    FileHandle descriptor() const { return fd_; }

private:
    BinaryFile(FileHandle fd, std::string path);

    FileHandle fd_ = kNoFile;
    std::string path_;
};

}  // namespace mervaro
