#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace mervaro::test {

// A temporary folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as a text prefix, ending in a separator.
    std::string prefix() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened for writing, even by root (through the immutable flag),
// for as long as the object lives.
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
};

// Lowers this process's file size limit, with the signal that would end it ignored, so
// that writes past the limit store less than asked; restores both afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t previous_;
    void (*previousHandler_)(int);
};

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

}  // namespace mervaro::test
