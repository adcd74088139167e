/*
 * Lists the PAR2 files of a set that exist in the folder of its prefix. It matches names that
 * begin with the prefix's name and "Section" and end in ".par2", or in " (k).par2" for copy k. The
 * index file goes first, followed by the volumes in sorted order.
 */
#include "engine/recovery/RecoveryFiles.h"

#include <algorithm>
#include <string_view>

#include "engine/system/FolderNames.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

bool isDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether what follows "Section" in a name is ".volA+B", with A and B in decimal.
bool isVolumeMark(std::string_view mark) {
    if (!mark.starts_with(".vol")) return false;
    mark.remove_prefix(4);
    const std::size_t plus = mark.find('+');
    return plus != std::string_view::npos && isDigits(mark.substr(0, plus)) &&
           isDigits(mark.substr(plus + 1));
}

}  // namespace

std::vector<std::string> recoveryFilesOf(const SetName& set) {
    const PathParts where = pathParts(set.prefix);
    const std::string start = where.name + "Section";
    const std::string end =
        (set.copy == 0 ? std::string() : " (" + std::to_string(set.copy) + ")") + ".par2";
    std::vector<std::string> volumes;
    bool description = false;
    for (const std::string& name : folderNames(where.folder)) {
        // The length check keeps the subtraction below from wrapping and stops start and end from
        // overlapping.
        if (name.size() < start.size() + end.size() || !name.starts_with(start) ||
            !name.ends_with(end))
            continue;
        const std::string_view mark =
            std::string_view(name).substr(start.size(), name.size() - start.size() - end.size());
        // An empty mark means the index file.
        if (mark.empty())
            description = true;
        else if (isVolumeMark(mark))
            volumes.push_back(where.folder + name);
    }
    // Paths sort by byte value, so ".vol10+" comes before ".vol2+" unless the numbers are padded
    // to equal width.
    std::sort(volumes.begin(), volumes.end());
    // This rebuilds the index path from start and end, which is the same name that matched.
    if (description) volumes.insert(volumes.begin(), where.folder + start + end);
    return volumes;
}

}  // namespace mervaro
