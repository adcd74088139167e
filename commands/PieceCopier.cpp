/*
 * Finishes a piece's copy by checking its length and closing its file, and words the failure of a
 * source that ran short.
 */
#include "commands/PieceCopier.h"

namespace mervaro {

PieceOutcome copyWhole(const SideCopy& copy, const Piece& piece, BinaryFile& pieceFile) {
    PieceOutcome outcome = copy(piece);
    if (!outcome.failure && outcome.copied < piece.length)
        outcome.failure = sourceEndedEarly(*piece.from);
    // Closing only after a clean copy keeps a close error from hiding an earlier failure; a short
    // piece leaves its file open.
    if (!outcome.failure) {
        try {
            pieceFile.close();
        } catch (const Failure& closing) {
            outcome.failure = closing;
        }
    }
    return outcome;
}

Failure sourceEndedEarly(const BinaryFile& source) {
    return Failure("read", source.path(), "the file ended before its recorded size");
}

}  // namespace mervaro
