#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mervaro {

// A file as the system knows it, whichever path names it.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t node;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file that path names, or nothing when it names none.
std::optional<FileIdentity> identityOf(const std::string& path);

// What a name leads to: the file's identity and, for a regular file, its size.
struct FileAtName {
    FileIdentity identity;
    std::optional<std::int64_t> regularSize;
};

// The file that path names, looked at once; nothing when it names none.
std::optional<FileAtName> fileAt(const std::string& path);

// The size of the regular file that path names, or nothing when it names none, or names a
// pipe, a device or a folder, whose size is not known before reading it.
std::optional<std::int64_t> regularFileSize(const std::string& path);

// Whether nothing has the name, not even a link that leads nowhere; a name no file can have
// (too long, or under a file rather than a folder) names nothing either. Looks at the name
// itself, without following it.
bool namesNothing(const std::string& path);

// Whether the name itself is a link to another: a symbolic link, or on Windows a reparse point
// that stands for another name (a symbolic link or a junction, not a file kept in the cloud).
bool isLink(const std::string& path);

// Whether the name leads, through any links, to what is neither a file nor a folder: a pipe, a
// socket or a device, which is looked at without opening it.
bool leadsToSpecialFile(const std::string& path);

// Whether the name leads, through any links, to a folder.
bool leadsToFolder(const std::string& path);

// Whether two names name the same file, existing or to be, as far as their spelling tells
// without asking the file system: the same text here; on Windows, which resolves "." and
// ".." by the text alone and ignores case, the same full path.
bool spelledAlike(const std::string& first, const std::string& second);

}  // namespace mervaro
