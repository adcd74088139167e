#pragma once

#include <thread>

#include "engine/Failure.h"

namespace mervaro {

// A request that the running command end early: its window is closing, or the terminal sent
// a signal. The command ends at its next safe point through its failure path, keeping what it
// wrote: between parts or sources, or where a blocking open or read (of a pipe nobody writes
// to) is interrupted. One command runs at a time in a process, so there is one request.

// Safe to call from a signal handler.
void requestStop() noexcept;
// As a command starts: a request meant for an earlier one is not for it.
void clearStopRequest() noexcept;
bool stopRequested() noexcept;

// The failure that ends a command that was asked to stop: no operation, no path, the
// reason "interrupted".
Failure interrupted();
// Throws interrupted() once a stop has been requested.
void stopIfRequested();

// Wakes the thread from a blocking open, read or write so that it sees the request; repeat
// it until the thread has ended, as a wake-up sent just before it blocks finds nothing.
void interruptBlockingCall(std::thread& thread);

}  // namespace mervaro
