#pragma once

#include <string>

#include "engine/system/BinaryFile.h"

namespace mervaro {

// The name a file is written under before it takes target's: "." + target's name +
// ".mervaro-join", in target's folder, so that the rename that ends it stays in one file system.
// A kill leaves the file under this name, where the next file written for target replaces it.
std::string temporaryNameFor(const std::string& target);

// A file written beside the one it is to replace, which takes that file's name only once it is
// whole: until commit(), the file under target's name, or the lack of one, is as it was, and
// the temporary is removed on every way out.
class ReplacingFile {
public:
    // Makes the temporary, replacing one a kill left; where replaced is the file now under
    // target's name, the new one gets its permission bits. Creation is exclusive and follows no
    // link, so a name planted under the temporary's is neither written through nor kept.
    static ReplacingFile create(const std::string& target, const BinaryFile* replaced);

    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Closes and removes the temporary unless it was committed; a failure path has no one to
    // tell why that failed.
    ~ReplacingFile();

    BinaryFile& file() { return file_; }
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
};

}  // namespace mervaro
