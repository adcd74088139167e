/*
 * Lists a folder's entry names through opendir and readdir, skipping the dot entries. A missing
 * folder gives an empty list, and any other failure throws.
 */
#include "engine/system/FolderNames.h"

#include <cerrno>
#include <memory>

#include <dirent.h>

#include "engine/Failure.h"

namespace mervaro {

std::vector<std::string> folderNames(const std::string& folder) {
    const std::string path = folder.empty() ? "." : folder;
    // The closedir deleter closes the stream on every way out, throws included.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(path.c_str()), ::closedir);
    if (!listing) {
        if (errno == ENOENT) return {};
        throw Failure::system(Operation::list, path, errno);
    }
    std::vector<std::string> names;
    while (true) {
        // readdir returns null both at the end and on error, so only errno cleared beforehand
        // tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(listing.get());
        if (!entry) break;
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    if (errno != 0) throw Failure::system(Operation::list, path, errno);
    return names;
}

}  // namespace mervaro
