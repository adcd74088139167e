#include "window/JoinListFiles.h"

#include "commands/DropOrder.h"
#include "commands/Failure.h"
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
