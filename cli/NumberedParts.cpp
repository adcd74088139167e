/*
 * Finds a split's parts by listing the prefix's folder and keeping the numbers of the entries that
 * readPartName accepts with the prefix's last part. It then demands every number from 1 to the
 * highest and returns the names in that order. A listing error other than a missing folder becomes
 * ListFailure, and no parts or a gap becomes Refusal.
 */
#include "cli/NumberedParts.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "cli/ListFailure.h"
#include "cli/NativePath.h"
#include "commands/PartName.h"
#include "cli/Refusal.h"
#include "cli/Translation.h"
#include "commands/Quoted.h"

namespace mervaro {

namespace {

// The numbers of the parts in the prefix's folder whose names start as the prefix's last
// part does; none when the folder does not exist.
std::vector<std::int64_t> numbersPresent(const std::string& prefix) {
    std::vector<std::int64_t> numbers;
    const std::optional<std::filesystem::path> path = nativePath(prefix);
    if (!path) return numbers;
    // A last part that does not convert leaves namePrefix empty, and an empty optional equals no
    // part's prefix, so nothing is found.
    const std::optional<std::string> namePrefix = textOf(path->filename());
    std::filesystem::path folder = path->parent_path();
    // A prefix with no folder in it, such as "backup", lists the current folder.
    if (folder.empty()) folder = ".";

    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // Incrementing with an error code ends the loop at the first failure instead of throwing.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::optional<std::string> name = textOf(entries->path().filename());
        // Entries whose names do not convert are passed over, not reported.
        if (!name) continue;
        if (const std::optional<PartName> part = readPartName(*name);
            part && part->prefix == namePrefix)
            numbers.push_back(part->number);
    }
    // A folder that does not exist gives no numbers, which numberedParts turns into its "no part"
    // refusal.
    if (error && error != std::errc::no_such_file_or_directory)
        throw ListFailure(
            filled(translated("list %1: %2"),
                   {mervaro::quoted(textOf(folder).value_or(prefix)), error.message()}));
    return numbers;
}

}  // namespace

std::vector<std::string> numberedParts(const std::string& prefix) {
    std::vector<std::int64_t> numbers = numbersPresent(prefix);
    if (numbers.empty())
        throw Refusal(
            filled(translated("no part named %1"), {mervaro::quoted(partName(prefix, 1))}));
    // Sorting lets a gap show as a number that stands at the wrong index.
    std::sort(numbers.begin(), numbers.end());
    const std::int64_t highest = numbers.back();
    std::vector<std::string> names;
    for (std::int64_t number = 1; number <= highest; ++number) {
        // Number n must stand at index n-1. With {1, 2, 4} the check at 3 finds 4 and refuses part
        // 3 of 4. With {1, 1, 2} it finds 1 at index 1 and refuses part 2 of 2.
        if (numbers[number - 1] != number)
            throw Refusal(filled(translated("part %1 of %2 is missing: %3"),
                                 {std::to_string(number), std::to_string(highest),
                                  mervaro::quoted(partName(prefix, number))}));
        names.push_back(partName(prefix, number));
    }
    return names;
}

}  // namespace mervaro
