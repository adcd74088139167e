#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/system/BinaryFile.h"
#include "engine/system/FileIdentity.h"

namespace mervaro {

// The name a file is written under before it takes target's: "." + target's name +
// ".mervaro-join", in target's folder, so that the rename that ends it stays in one file system.
// A kill leaves the file under this name, where the next file written for target replaces it.
std::string temporaryNameFor(const std::string& target);

// The names tried, in turn, for target's temporary in folder: the first as above, the
// further ones ".NAME.2.mervaro-join" … for where an earlier one holds what the join may not
// remove. A name too long to take the additions keeps its first bytes and a digest of the
// whole, so that every target has names of its own that any file system takes.
std::string temporaryNameFor(const std::string& target, const std::string& folder, int attempt);

// A file written beside the one it is to replace, which takes that file's name only once it is
// whole: until commit(), the file under target's name, or the lack of one, is as it was, and
// the temporary is removed on every way out.
class ReplacingFile {
public:
    // Makes the temporary in folder under the first of target's temporary names that is free,
    // or that holds a file or a link of this user's (a kill's leftover), which is removed: one
    // of another user's, a folder, a pipe, or a file among kept is let be and the next name
    // tried. Creation is exclusive and follows no link, so a name planted meanwhile is neither
    // written through nor kept. Where replaced is the file now under target's name, the new
    // one gets its permission bits and, where the system lets it, its owner and group.
    // Gives the failure without throwing where folder takes no new file from this user (its
    // rights, a read-only folder); throws any other.
    static Result<ReplacingFile> create(const std::string& folder, const std::string& target,
                                        const BinaryFile* replaced,
                                        const std::vector<FileIdentity>& kept);

    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Closes and removes the temporary unless it was committed; a failure path has no one to
    // tell why that failed.
    ~ReplacingFile();

    BinaryFile& file() { return file_; }
    const std::string& temporary() const { return temporary_; }
    // Whether the temporary could not take target's name as the replaced file was: that file
    // has other links, which would keep the old bytes; an owner or group this user cannot give
    // the new one; or the temporary is not beside it. Its bytes then go into the replaced file
    // itself, and commit() is not for it.
    bool inPlace() const { return inPlace_; }
    // The bytes that leftovers removed to make the temporary gave back to its file system.
    std::int64_t givenBack() const { return givenBack_; }
    // Closes the file and gives it target's name in one step, replacing what had it. Where
    // durable, the folder is flushed after, so that the name too is on the device; the file's
    // own bytes must be there before.
    void commit(bool durable);

private:
    ReplacingFile(BinaryFile file, std::string target);

    BinaryFile file_;
    std::string temporary_;
    std::string target_;
    bool pending_ = true;
    bool inPlace_ = false;
    std::int64_t givenBack_ = 0;
};

}  // namespace mervaro
