#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "commands/BinaryFile.h"
#include "commands/Failure.h"

namespace mervaro {

// One piece of a copy: length bytes of a source from an offset, to an offset of a target.
struct Piece {
    const BinaryFile* from;
    std::int64_t fromOffset;
    BinaryFile* to;
    std::int64_t toOffset;
    std::int64_t length;
    // The target holds this piece alone, so its size may be set to the piece's end when the
    // piece ends in a hole.
    bool targetIsPiece;
    // Where the source holds no holes, the copy does not look for them.
    bool sourceMayHoldHoles = true;
};

// How the copy of a piece ended: the bytes copied in order from its start, fewer than asked
// when the source ended first, and the failure that stopped it, if one did.
struct PieceOutcome {
    std::int64_t copied = 0;
    std::optional<Failure> failure;
};

// A source that pieces can be copied from.
struct PieceSource {
    std::int64_t size;
    // One that takes as much room as its size holds no holes.
    bool mayHoldHoles;
};

// Copies a piece on the second thread, with that thread's own means.
using SideCopy = std::function<PieceOutcome(const Piece&)>;

// Copies pieces at explicit offsets, leaves the source's holes as holes in the target, and
// does work handed to a second thread while the caller copies, where that pays.
// Offered only where the system has the means; elsewhere the commands copy through
// FileCopier, one piece after the other.
class PieceCopier {
public:
    // Nothing where the system offers no such copy.
    static std::unique_ptr<PieceCopier> offered();

    // Waits for work still under way on the second thread.
    virtual ~PieceCopier() = default;

    // The size of a regular file that pieces can be copied from, and whether it may hold
    // holes; nothing for any other file (a device, a pipe) or one whose size says nothing of
    // its content (an empty file or a file of /proc).
    virtual std::optional<PieceSource> measure(const BinaryFile& file) = 0;
    // Whether pieces can be written at any offset of the file, holes left out.
    virtual bool takesTarget(const BinaryFile& file) = 0;
    // Whether pieces for the target's disk should go to the second thread: not onto a
    // rotating disk, and only while the copies on the calling thread go through the kernel.
    virtual bool overlapPays(const BinaryFile& target) = 0;

    // Copies the piece on the calling thread.
    virtual PieceOutcome copy(const Piece& piece) = 0;
    // Hands work to the second thread, which does it after any handed before and copies
    // what it has to through the function it is handed.
    virtual void begin(std::function<PieceOutcome(const SideCopy&)> work) = 0;
    // Waits for the outcome of the oldest work whose outcome has not been taken yet.
    virtual PieceOutcome finish() = 0;

    // Cuts or extends the target: a hole at its end has no bytes that would set its size.
    virtual void setSize(BinaryFile& target, std::int64_t size) = 0;
};

// Copies the whole piece, then closes the file that only this piece used. The outcome's
// failure is the first of the copy's own, the source ending before the piece's length, and
// the close.
PieceOutcome copyWhole(const SideCopy& copy, const Piece& piece, BinaryFile& pieceFile);

// The failure of a source that delivered fewer bytes than its size promised.
Failure sourceEndedEarly(const BinaryFile& source);

}  // namespace mervaro
