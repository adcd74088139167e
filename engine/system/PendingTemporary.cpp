/*
 * Keeps the pending temporary's path in a fixed global slot, so a signal handler can read it
 * without allocating.
 */
#include "engine/system/PendingTemporary.h"

#include "engine/system/PendingTemporarySlot.h"

namespace mervaro {

PendingTemporarySlot pendingTemporary;

void holdPendingTemporary(const std::string& path) noexcept {
    // Cleared first, so a handler never sees half-copied bytes marked as held.
    pendingTemporary.held = false;
    if (path.size() >= pendingTemporary.path.size()) return;
    path.copy(pendingTemporary.path.data(), path.size());
    pendingTemporary.path[path.size()] = '\0';
    pendingTemporary.held = true;
}

void releasePendingTemporary() noexcept { pendingTemporary.held = false; }

}  // namespace mervaro
