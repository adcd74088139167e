/*
 * Refuses the whole batch with a message if any numbered part is a link, and otherwise hands the
 * names on reordered.
 */
#include "window/JoinListFiles.h"

#include "engine/Failure.h"
#include "engine/sets/DropOrder.h"
#include "window/Messages.h"

namespace mervaro {

JoinListFiles joinListFiles(std::vector<std::string> names) {
    // On refusal the names list is empty, so no file of the batch is taken.
    if (const Checked linked = refuseLinkedParts(names); !linked)
        return {{}, listFailureText(linked.failure())};
    return {inNumberOrder(std::move(names)), std::nullopt};
}

}  // namespace mervaro
