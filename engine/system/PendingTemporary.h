#pragma once

#include <string>

namespace mervaro {

// The temporary of the join under way, for a program that a second signal ends at once: it
// removes the file before it goes, as the join's own failure path would have. One command runs
// at a time in a process, so there is one.

// From the temporary's creation until it is renamed or removed; a path too long to hold is not
// held.
void holdPendingTemporary(const std::string& path) noexcept;
void releasePendingTemporary() noexcept;
// Removes the temporary held, if any. Safe to call from a signal handler. POSIX only: Windows
// ends a console program on Ctrl+C with the file still open, which keeps it.
void removePendingTemporary() noexcept;

}  // namespace mervaro
