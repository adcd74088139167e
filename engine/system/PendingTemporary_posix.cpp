/*
 * Removes the held temporary; exchange lets only one caller unlink it.
 */
#include <unistd.h>

#include "engine/system/PendingTemporary.h"
#include "engine/system/PendingTemporarySlot.h"

namespace mervaro {

void removePendingTemporary() noexcept {
    if (pendingTemporary.held.exchange(false)) ::unlink(pendingTemporary.path.data());
}

}  // namespace mervaro
