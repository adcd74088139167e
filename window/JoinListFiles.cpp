#include "window/JoinListFiles.h"

#include "engine/Failure.h"
#include "engine/sets/DropOrder.h"
#include "window/Messages.h"

namespace mervaro {

JoinListFiles joinListFiles(std::vector<std::string> names) {
    try {
        refuseLinkedParts(names);
    } catch (const Failure& failure) {
        return {{}, listFailureText(failure)};
    }
    return {inNumberOrder(std::move(names)), std::nullopt};
}

}  // namespace mervaro
