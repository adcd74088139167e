#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mervaro {

// How a copy's number is written: "NAME (k).EXT" as most browsers and file managers write it,
// or "NAME(k).EXT" as Firefox does.
enum class CopyMark { spaced, tight };

// The set a part belongs to by its name: the prefix the split was given and, for a copy a
// browser or file manager received beside another and renamed "NAME (k).EXT" or
// "NAME(k).EXT", that k and how it was written. The split itself only ever writes the set as
// split, copy 0.
struct SetName {
    // A prefix alone names the set as split, whose names carry no mark.
    SetName(std::string setPrefix, std::int64_t copyNumber = 0,
            CopyMark copyMark = CopyMark::spaced)
        : prefix(std::move(setPrefix)),
          copy(copyNumber),
          mark(copyNumber == 0 ? CopyMark::spaced : copyMark) {}

    std::string prefix;
    std::int64_t copy;
    CopyMark mark;

    auto operator<=>(const SetName&) const = default;
};

// A part's name: prefix + "Section" + number + ".mvr", the number in decimal from 1, without
// leading zeros; for copy k, " (k)" or "(k)" before ".mvr", k written the same way.
struct PartName {
    SetName set;
    std::int64_t number;
};

// The set and number of a name made that way; nothing for any other name.
std::optional<PartName> readPartName(std::string_view name);
std::string partName(const SetName& set, std::int64_t number);
// The checksum file a split with checksums writes beside its parts: prefix + "Section.sha256",
// or prefix + "Section (k).sha256" (or "Section(k).sha256") as copy k of the set.
std::string checksumFileName(const SetName& set);
// The set whose own file beside its parts a name is: its checksum file, as checksumFileName
// names it, or a file of its recovery data (prefix + "Section.par2", "Section.volA+B.par2",
// each with a copy's mark before ".par2"). Nothing for a part's name or any other.
std::optional<SetName> readSetFileName(std::string_view name);
// The set a part's path names, or else the set as split of a prefix: what the user names a
// set by.
SetName setNamedBy(const std::string& prefixOrPart);

}  // namespace mervaro
