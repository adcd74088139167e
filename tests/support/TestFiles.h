#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace mervaro::test {

// A temporary folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    // Inside the given folder instead of the system's temporary one.
    explicit TempDir(const std::filesystem::path& base);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as a text prefix, ending in a separator.
    std::string prefix() const;
    std::string file(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// A file that cannot be opened for writing, even by root, for as long as the object lives:
// read-only, and also immutable on Linux, or held open against writers on Windows.
class UnwritableFile {
public:
    explicit UnwritableFile(std::string path);
    ~UnwritableFile();
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    // False when this file system cannot make the file unwritable for this user.
    bool unwritable() const;

private:
    std::string path_;
    bool immutable_ = false;
    void* holder_ = nullptr;
};

// A file that cannot be opened for reading for as long as the object lives: without read
// permission, or held open against readers on Windows.
class UnreadableFile {
public:
    explicit UnreadableFile(std::string path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // False where this user reads it all the same (root reads every file).
    bool unreadable() const;

private:
    std::string path_;
    void* holder_ = nullptr;
};

// Lowers this process's file size limit, with the signal that would end it ignored, so
// that writes past the limit store less than asked; restores both afterwards.
class FileSizeLimit {
public:
    // False where the system has no such limit (Windows): tests that need it skip.
    static bool supported();

    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t previous_ = 0;
    void (*previousHandler_)(int) = nullptr;
};

// Whether this process can make symbolic links; not assumed on Windows, where it takes a
// privilege that Wine does not offer.
bool symlinksAvailable();
// Makes a symbolic link at link that leads to target, which need not exist; false where none
// can be made: Windows lets only some users make one, and Wine makes none.
bool makeLink(const std::string& target, const std::string& link);
// Makes a FIFO; false where the system has none (Windows has named pipes instead).
bool makeFifo(const std::string& path);
// Whether a thread of the process (this one for 0) sleeps opening a file, as one opening a FIFO
// does until its other end is opened or a signal wakes it. Never on Windows, which has no FIFOs.
bool waitsInOpen(int process = 0);

// A pipe that a thread reads to its end while the object lives: a FIFO in a folder, or on
// Windows a named pipe, to be opened for writing by its name.
class PipeDrain {
public:
    // The FIFO is made in folder; false from made() where the system has none.
    explicit PipeDrain(const TempDir& folder);
    ~PipeDrain();
    PipeDrain(const PipeDrain&) = delete;
    PipeDrain& operator=(const PipeDrain&) = delete;

    bool made() const { return made_; }
    const std::string& name() const { return name_; }
    // Waits until the writer has closed the pipe, and gives every byte it wrote; nothing
    // where no writer came.
    std::string received();

private:
    struct Reading;
    std::string name_;
    bool made_ = false;
    std::unique_ptr<Reading> reading_;
};
// The system's words, as a failure gives them, for a name that names no file (on Windows a
// name holding control characters is not even a valid name), and for a folder opened as a
// file.
std::string missingFileReason(const std::string& name = "missing");
std::string folderReason();
std::string diskFullReason();
// A device that takes no byte, as a full disk would not: /dev/full, which Wine shows on its
// drive Z:. Empty where there is none (real Windows); tests that need it skip there.
std::string fullDevice();
// A name with a blank, Cyrillic letters and, where the system allows it, a newline.
std::string oddFileName();

// Paths from UTF-8 texts and back, as the program holds them: on Windows the standard
// library would read a narrow text in the ANSI code page instead.
std::filesystem::path fsPath(const std::string& utf8);
std::string utf8(const std::filesystem::path& path);

// A block device holding the bytes of a file, through a loop device, detached afterwards.
// Needs the rights to attach one (root, as in a container's CI).
class LoopDevice {
public:
    explicit LoopDevice(const std::string& backingFile);
    ~LoopDevice();
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    // Empty when no loop device could be attached here.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Bytes that differ from one offset to the next, so a misplaced byte shows.
std::string patternBytes(std::int64_t size, unsigned seed = 1);
void writeFile(const std::string& path, const std::string& content);
std::string readFile(const std::string& path);
// A file of the given size with no data written: all of it a hole.
void makeSparseFile(const std::string& path, std::int64_t size);
// Writes content into an existing file at an offset, leaving the rest as it is.
void writeAt(const std::string& path, std::int64_t offset, const std::string& content);
// The bytes of disk or memory that the file's data takes, holes left out (POSIX only).
std::int64_t allocatedBytes(const std::string& path);

}  // namespace mervaro::test
