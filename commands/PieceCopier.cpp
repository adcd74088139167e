#include "commands/PieceCopier.h"

namespace mervaro {

PieceOutcome finishPiece(PieceCopier& pieces, std::int64_t length, const BinaryFile& source,
                         BinaryFile& pieceFile) {
    PieceOutcome outcome = pieces.finish();
    if (!outcome.failure && outcome.copied < length) outcome.failure = sourceEndedEarly(source);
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
