#include "cli/PartOrder.h"

#include <map>

#include "cli/Translation.h"
#include "engine/sets/PartName.h"
#include "engine/text/Quoted.h"

namespace mervaro {

std::optional<std::string> outOfOrderRefusal(const std::vector<std::string>& sources) {
    struct Last {
        std::int64_t number;
        const std::string* name;
    };
    std::map<SetName, Last> lastOfSet;
    for (const std::string& source : sources) {
        const std::optional<PartName> part = readPartName(source);
        if (!part) continue;
        const auto [last, first] = lastOfSet.try_emplace(part->set, Last{0, nullptr});
        // A renamed copy's set is named by one of its parts: its prefix names the set as split.
        const std::string& named = part->set.copy == 0 ? part->set.prefix : source;
        if (!first && part->number < last->second.number)
            return filled(translated("%1 comes before %2: the parts would be joined out of "
                                     "number order\nJoin them in number order with "
                                     "--parts %3, or as listed with --as-listed."),
                          {quoted(*last->second.name), quoted(source), quoted(named)});
        last->second = {part->number, &source};
    }
    return std::nullopt;
}

}  // namespace mervaro
