#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/SplitCommand.h"
#include "tests/engine/RecordingProgress.h"

namespace mervaro::test {

// Splits source into parts of partSize bytes under prefix, as a user's split would.
inline void splitInto(const std::string& source, const std::string& prefix, std::int64_t partSize,
                      bool checksums = false) {
    RecordingProgress progress;
    SplitRequest request{source, prefix, partSize};
    request.checksums = checksums;
    const Outcome outcome = split(request, progress);
    ASSERT_TRUE(std::holds_alternative<Done>(outcome)) << describe(outcome);
}

}  // namespace mervaro::test
