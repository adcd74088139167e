/*
 * Solves for missing input slices in GF(2^16), a stretch of every slice at a time. Each used
 * recovery slice is read as a residual, and every present input slice's contribution is multiplied
 * in and added to it. Since addition here is XOR, what remains depends on the missing slices
 * alone. Each missing stretch is then a sum of the residuals weighted by the matrix's factors, and
 * is handed to the rebuilt stream before the next offset.
 */
#include "engine/recovery/SliceRebuild.h"

#include <algorithm>
#include <vector>

namespace mervaro {

namespace {

using galois16::Element;

// Large enough that a call into the multiply-add runs long, small enough that the residuals
// of a few slices stay near the cache.
constexpr std::int64_t stretchSize = 256 * 1024;

}  // namespace

void rebuildSlices(const RepairMatrix& matrix, std::span<const std::uint32_t> missing,
                   std::span<const std::uint32_t> present, std::span<const std::uint32_t> exponents,
                   std::int64_t sliceSize, const SliceStreams& streams) {
    const std::size_t m = matrix.used.size();
    // Each present slice's share in each recovery slice taken, found once.
    std::vector<std::vector<Element>> shares(present.size(), std::vector<Element>(m));
    // A share is the present slice's input constant raised to the exponent of the k-th used
    // recovery slice.
    for (std::size_t p = 0; p < present.size(); ++p)
        for (std::size_t k = 0; k < m; ++k)
            shares[p][k] =
                galois16::power(galois16::inputConstant(present[p]), exponents[matrix.used[k]]);

    // Buffers are one stretch long, or the whole slice where it is shorter. A 614400-byte slice
    // takes three passes of 262144, 262144 and 90112 bytes.
    const auto stretch = static_cast<std::size_t>(std::min(stretchSize, sliceSize));
    std::vector<std::vector<std::uint8_t>> residuals(m, std::vector<std::uint8_t>(stretch));
    std::vector<std::uint8_t> slice(stretch);
    std::vector<std::uint8_t> out(stretch);
    for (std::int64_t offset = 0; offset < sliceSize; offset += stretchSize) {
        const auto length = static_cast<std::size_t>(std::min(stretchSize, sliceSize - offset));
        // Residuals start as the recovery bytes themselves. Adding each present share, the same as
        // subtracting it in this field, removes that slice's part.
        for (std::size_t k = 0; k < m; ++k)
            streams.recovery(matrix.used[k], offset, {residuals[k].data(), length});
        for (std::size_t p = 0; p < present.size(); ++p) {
            streams.input(present[p], offset, {slice.data(), length});
            for (std::size_t k = 0; k < m; ++k)
                galois16::multiplyAdd(residuals[k].data(), slice.data(), length, shares[p][k]);
        }
        for (std::size_t j = 0; j < missing.size(); ++j) {
            // out is zeroed for each missing slice because multiplyAdd accumulates into it.
            std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length), 0);
            for (std::size_t k = 0; k < m; ++k)
                galois16::multiplyAdd(out.data(), residuals[k].data(), length,
                                      matrix.factors[j][k]);
            // Row j of the matrix's factors belongs to the j-th missing slice.
            streams.rebuilt(j, offset, {out.data(), length});
        }
    }
}

}  // namespace mervaro
