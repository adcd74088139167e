/*
 * Turns the text a user left on the split and join pages into engine requests. The split's size
 * field is read as kilobytes, and the join looks up expected checksums only for a list that has a
 * destination and at least two sources.
 */
#include "window/PageFields.h"

#include "engine/checksums/SetChecksums.h"
#include "engine/text/PartSizeText.h"

namespace mervaro {

SplitRequest splitRequest(const SplitFields& fields) {
    // The part size stays unset when the typed text does not read as kilobytes.
    SplitRequest request{fields.source, fields.folder, std::nullopt, true};
    if (const std::optional<std::int32_t> kilobytes = readPartSizeKilobytes(fields.partSize))
        request.partSize = std::int64_t{*kilobytes} * 1024;
    return request;
}

Result<JoinRequest> joinRequest(const JoinFields& fields) {
    JoinRequest request{fields.destination, fields.sources, true};
    if (fields.destination.empty() || fields.sources.size() < 2) return request;
    Result<std::optional<ExpectedDigests>> expected = expectedDigestsFor(fields.sources);
    if (!expected) return expected.failure();
    request.expected = *std::move(expected);
    return request;
}

}  // namespace mervaro
