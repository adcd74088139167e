#include "cli/PartOrder.h"

#include <map>

#include "cli/OutcomeWords.h"
#include "cli/Translation.h"
#include "engine/sets/ListedSets.h"
#include "engine/sets/PartName.h"
#include "engine/text/Quoted.h"

namespace mervaro {

namespace {

// How the user names the set of path (a part, or a file the set keeps beside its parts) to
// --parts: a renamed copy's set by one of its parts, as its prefix names the set as split; the
// working folder's set by "./", which a shell keeps, where an empty prefix would vanish from
// the line.
std::string setNamedAt(const std::string& path) {
    const std::optional<PartName> part = readPartName(path);
    const std::optional<SetName> set = part ? part->set : readSetFileName(path);
    if (!set) return path;
    if (set->copy != 0) return part ? path : partName(*set, 1);
    return set->prefix.empty() ? "./" : set->prefix;
}

}  // namespace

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
        if (!first && part->number < last->second.number)
            return filled(translated("%1 comes before %2: the parts would be joined out of "
                                     "number order\nJoin them in number order with "
                                     "--parts %3, or as listed with --as-listed."),
                          {quoted(*last->second.name), quoted(source), quoted(setNamedAt(source))});
        last->second = {part->number, &source};
    }
    return std::nullopt;
}

std::optional<std::string> mixedOrSkippingRefusal(const std::vector<std::string>& sources) {
    const Checked list = refuseMixedOrSkippingList(sources);
    if (list) return std::nullopt;
    const Failure& failure = list.failure();
    // Of two sets, the one the list begins with.
    const std::string& part =
        failure.reason == Reason::partsOfTwoSets ? failure.detail : failure.path;
    return failureText(failure) + "\n" +
           filled(translated("Join one set in number order with --parts %1, or as listed with "
                             "--as-listed."),
                  {quoted(setNamedAt(part))});
}

}  // namespace mervaro
