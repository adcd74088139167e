/*
 * Prepares a dropped list of names for a join: names that readPartName reads as parts are put in
 * number order within their own set, or checked for links, and every other name is left as it is.
 */
#include "engine/sets/DropOrder.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "engine/Failure.h"
#include "engine/sets/PartName.h"
#include "engine/system/FileIdentity.h"

namespace mervaro {

std::vector<std::string> inNumberOrder(std::vector<std::string> names) {
    // The places of each set's parts, with each part's number.
    std::map<SetName, std::vector<std::pair<std::size_t, std::int64_t>>> places;
    for (std::size_t index = 0; index < names.size(); ++index)
        if (const std::optional<PartName> part = readPartName(names[index]))
            places[part->set].emplace_back(index, part->number);
    // Each set's parts are sorted among themselves and written back into the places that set
    // already held. For example, Section1, Section10, x, Section2 of one set become Section1,
    // Section2, x, Section10.
    for (auto& [set, parts] : places) {
        std::vector<std::pair<std::int64_t, std::string>> byNumber;
        for (const auto& [index, number] : parts) byNumber.emplace_back(number, names[index]);
        // A stable sort, so two names with the same number stay in the order they were dropped in.
        std::stable_sort(byNumber.begin(), byNumber.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t slot = 0; slot < parts.size(); ++slot)
            names[parts[slot].first] = std::move(byNumber[slot].second);
    }
    return names;
}

Checked refuseLinkedParts(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (const std::optional<PartName> part = readPartName(name); part && isLink(name))
            return Failure::about(part->number, name, Reason::partIsLink);
    return std::monostate{};
}

}  // namespace mervaro
