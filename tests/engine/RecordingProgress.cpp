/*
 * Records each progress report a command makes as one line of text in the log, then runs the
 * test's hook if one is set. It also gives tests helpers to turn a part-size field into bytes and
 * to check or print a command's Outcome. describe picks out Done and InputMissing with get_if and
 * reads any other outcome as a Failure.
 */
#include "tests/engine/RecordingProgress.h"

#include <gtest/gtest.h>

#include "engine/text/PartSizeText.h"
#include "engine/text/Quoted.h"

namespace mervaro::test {

void RecordingProgress::started(const Work& work) {
    // Bytes show as "?" when the work's byte count is empty, so an unknown size and a size of zero
    // look different in the log.
    log.push_back("started " + (work.bytes ? std::to_string(*work.bytes) : std::string("?")) + "/" +
                  std::to_string(work.items) + (work.partLargerThanSource ? " larger" : ""));
}

void RecordingProgress::advanced(const Position& position) {
    log.push_back("at " + std::to_string(position.bytes) + "/" + std::to_string(position.items));
    // The hook runs only after the line is logged, and only if it is set.
    if (onAdvanced) onAdvanced(position);
}

void RecordingProgress::flushed(std::int64_t out, std::int64_t of) {
    log.push_back("flushed " + std::to_string(out) + "/" + std::to_string(of));
    if (onFlushed) onFlushed(out);
}

std::optional<std::int64_t> partSizeOf(const std::string& kilobytesText) {
    const std::optional<std::int32_t> kilobytes = readPartSizeKilobytes(kilobytesText);
    if (!kilobytes) return std::nullopt;
    // Widened to 64 bits before the multiply, so the largest 32-bit count, 2147483647, gives
    // 2199023254528 bytes instead of overflowing.
    return std::int64_t{*kilobytes} * 1024;
}

std::string describe(const Outcome& outcome) {
    if (const auto* done = std::get_if<Done>(&outcome))
        return "done " + std::to_string(done->count) + "/" + std::to_string(done->bytes);
    if (const auto* missing = std::get_if<InputMissing>(&outcome))
        return "input missing " + std::to_string(static_cast<int>(missing->input));
    const auto& failure = std::get<Failure>(outcome);
    return "failure " + std::to_string(static_cast<int>(failure.operation)) + " " +
           mervaro::quoted(failure.path) + " reason " +
           std::to_string(static_cast<int>(failure.reason)) + " code " +
           std::to_string(failure.systemCode) + " detail " + mervaro::quoted(failure.detail);
}

void expectDone(const Outcome& outcome, std::int64_t count, std::int64_t bytes) {
    const auto* done = std::get_if<Done>(&outcome);
    // ASSERT returns from this function at once, so done is never dereferenced when the outcome is
    // not Done.
    ASSERT_TRUE(done) << describe(outcome);
    EXPECT_EQ(done->count, count);
    EXPECT_EQ(done->bytes, bytes);
}

Failure failureOf(const Outcome& outcome) {
    const auto* failure = std::get_if<Failure>(&outcome);
    EXPECT_TRUE(failure) << describe(outcome);
    // EXPECT lets the test go on, so the caller still gets a default Failure whose fields it can
    // compare.
    return failure ? *failure : Failure{};
}

}  // namespace mervaro::test
