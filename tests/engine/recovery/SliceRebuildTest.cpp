/*
 * Checks rebuildSlices end to end on byte slices. Inputs are random, recovery slices are built
 * with multiplyAddPlain from the format's sum, and solveRepair supplies the matrix. SliceStreams
 * gives rebuildSlices three callbacks, backed here by in-memory vectors: one reads a present
 * input, one reads a recovery slice and one writes a rebuilt slice. The test passes when each
 * rebuilt buffer equals the input it replaces byte for byte and no missing input was ever read.
 */
#include "engine/recovery/SliceRebuild.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace mervaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The format's recovery sum over bytes: sum starts at zero and each input, multiplied by
// c_i^exponent, is added into it.
Bytes recoveryOf(const std::vector<Bytes>& inputs, std::uint32_t exponent) {
    Bytes sum(inputs[0].size());
    for (std::uint32_t i = 0; i < inputs.size(); ++i)
        galois16::multiplyAddPlain(sum.data(), inputs[i].data(), sum.size(),
                                   galois16::power(galois16::inputConstant(i), exponent));
    return sum;
}

struct SliceCase {
    std::int64_t sliceSize;
    std::uint32_t inputs;
    std::vector<std::uint32_t> missing;
    std::vector<std::uint32_t> exponents;
};

void PrintTo(const SliceCase& given, std::ostream* out) {
    *out << given.inputs << " slices of " << given.sliceSize << " bytes, " << given.missing.size()
         << " missing";
}

class SliceRebuildTest : public testing::TestWithParam<SliceCase> {};

// Slices of one stretch, of several with a short last one, and a recovery slice skipped as
// singular (see the matrix's tests).
INSTANTIATE_TEST_SUITE_P(Slices, SliceRebuildTest,
                         testing::Values(SliceCase{4, 1, {0}, {0}},
                                         SliceCase{64, 5, {1, 4}, {0, 1, 2}},
                                         SliceCase{3 * 256 * 1024 + 12, 4, {0, 3}, {5, 6}},
                                         SliceCase{1024, 4, {0, 2}, {0, 21845, 1}}));

TEST_P(SliceRebuildTest, TheMissingSlicesComeBackByteForByte) {
    const SliceCase& given = GetParam();
    // Seeded from the slice size, so each case has its own fixed data.
    std::mt19937 random(static_cast<std::uint32_t>(given.sliceSize));
    std::vector<Bytes> inputs(given.inputs, Bytes(static_cast<std::size_t>(given.sliceSize)));
    for (Bytes& slice : inputs)
        for (std::uint8_t& byte : slice) byte = static_cast<std::uint8_t>(random());
    std::vector<Bytes> recovery;
    for (const std::uint32_t exponent : given.exponents)
        recovery.push_back(recoveryOf(inputs, exponent));
    // present holds every input index not in missing, in increasing order.
    std::vector<std::uint32_t> present;
    for (std::uint32_t i = 0; i < given.inputs; ++i)
        if (std::find(given.missing.begin(), given.missing.end(), i) == given.missing.end())
            present.push_back(i);

    const std::optional<RepairMatrix> matrix = solveRepair(given.missing, given.exponents);
    ASSERT_TRUE(matrix);
    // Starting every byte at 0xEE makes bytes the writer never reaches unlikely to match the
    // original.
    std::vector<Bytes> rebuilt(given.missing.size(), Bytes(inputs[0].size(), 0xEE));
    const auto copyOut = [](const Bytes& from, std::int64_t offset, std::span<std::uint8_t> to) {
        std::memcpy(to.data(), from.data() + offset, to.size());
    };
    SliceStreams streams{
        [&](std::uint32_t slice, std::int64_t offset, std::span<std::uint8_t> into) {
            // A read of a slice outside present would mean rebuildSlices used data that a real
            // repair does not have.
            ASSERT_TRUE(std::find(present.begin(), present.end(), slice) != present.end());
            copyOut(inputs[slice], offset, into);
        },
        [&](std::size_t k, std::int64_t offset, std::span<std::uint8_t> into) {
            copyOut(recovery[k], offset, into);
        },
        [&](std::size_t j, std::int64_t offset, std::span<const std::uint8_t> bytes) {
            // Each write lands at its own offset, so the stretches may arrive in any order.
            std::memcpy(rebuilt[j].data() + offset, bytes.data(), bytes.size());
        }};
    rebuildSlices(*matrix, given.missing, present, given.exponents, given.sliceSize, streams);
    for (std::size_t j = 0; j < given.missing.size(); ++j)
        EXPECT_TRUE(rebuilt[j] == inputs[given.missing[j]]) << "missing slice " << j;
}

}  // namespace
}  // namespace mervaro
