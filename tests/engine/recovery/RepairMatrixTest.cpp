/*
 * Checks solveRepair on small systems against a brute-force reference. recoveryOf builds recovery
 * words straight from the format's sum. rebuilt uses a RepairMatrix to take the present inputs out
 * of the chosen recovery slices and solve for the missing ones. someChoiceInvertible uses
 * determinants to decide whether any choice of exponents could work. Each test asserts that
 * solveRepair returns a matrix exactly when such a choice exists, and that the matrix then brings
 * back every missing slice word for word, over fixed cases with singular exponent pairs and over
 * 200 random systems.
 */
#include "engine/recovery/RepairMatrix.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace mervaro {
namespace {

using galois16::Element;
using Words = std::vector<Element>;

// Recovery slice exponent's words as the format defines them: the sum over input slices of
// word × c_i^exponent.
Words recoveryOf(const std::vector<Words>& inputs, std::uint32_t exponent) {
    // Each word starts at zero and each input's term is XORed in, since addition in GF(2^16) is
    // XOR; the inputs must be non-empty and of equal length.
    Words sum(inputs[0].size());
    for (std::uint32_t i = 0; i < inputs.size(); ++i)
        for (std::size_t at = 0; at < sum.size(); ++at)
            sum[at] ^= galois16::multiply(inputs[i][at],
                                          galois16::power(galois16::inputConstant(i), exponent));
    return sum;
}

// The missing slices back from the recovery slices the matrix takes and the present inputs.
std::vector<Words> rebuilt(const RepairMatrix& matrix, const std::vector<Words>& inputs,
                           const std::vector<std::uint32_t>& missing,
                           const std::vector<std::uint32_t>& exponents) {
    std::vector<Words> residuals;
    // matrix.used holds indexes into exponents, one per missing slice, naming the recovery slices
    // the matrix relies on.
    for (const std::size_t k : matrix.used) {
        Words residual = recoveryOf(inputs, exponents[k]);
        for (std::uint32_t i = 0; i < inputs.size(); ++i) {
            // A present input is cancelled by adding its term a second time, so each residual
            // keeps only the missing slices' contributions.
            if (std::find(missing.begin(), missing.end(), i) != missing.end()) continue;
            for (std::size_t at = 0; at < residual.size(); ++at)
                residual[at] ^= galois16::multiply(
                    inputs[i][at], galois16::power(galois16::inputConstant(i), exponents[k]));
        }
        residuals.push_back(residual);
    }
    std::vector<Words> slices(missing.size(), Words(inputs[0].size()));
    // factors[j][k] weights residual k for missing slice j, and summing those products gives slice
    // j when the factors invert the system of used rows.
    for (std::size_t j = 0; j < missing.size(); ++j)
        for (std::size_t k = 0; k < residuals.size(); ++k)
            for (std::size_t at = 0; at < slices[j].size(); ++at)
                slices[j][at] ^= galois16::multiply(matrix.factors[j][k], residuals[k][at]);
    return slices;
}

// Whether some choice of missing.size() of the exponents gives an invertible system, by
// trying every choice and expanding each determinant along its first row.
Element determinant(const std::vector<Words>& matrix) {
    // In characteristic 2 the cofactor signs vanish, so the terms are XORed: for [[a, b], [c, d]]
    // this gives a·d ^ b·c. The cost grows factorially, which the small systems here allow.
    if (matrix.size() == 1) return matrix[0][0];
    Element sum = 0;
    for (std::size_t column = 0; column < matrix.size(); ++column) {
        std::vector<Words> minor;
        for (std::size_t row = 1; row < matrix.size(); ++row) {
            Words line = matrix[row];
            line.erase(line.begin() + static_cast<std::ptrdiff_t>(column));
            minor.push_back(line);
        }
        sum ^= galois16::multiply(matrix[0][column], determinant(minor));
    }
    return sum;
}

bool someChoiceInvertible(const std::vector<std::uint32_t>& missing,
                          const std::vector<std::uint32_t>& exponents) {
    const std::size_t m = missing.size();
    // Each bit of mask selects one exponent, and only masks with exactly one bit per missing slice
    // give a square matrix.
    for (std::uint32_t mask = 0; mask < 1u << exponents.size(); ++mask) {
        if (static_cast<std::size_t>(std::popcount(mask)) != m) continue;
        std::vector<Words> matrix;
        for (std::size_t k = 0; k < exponents.size(); ++k) {
            if (!(mask >> k & 1)) continue;
            Words row;
            for (const std::uint32_t i : missing)
                row.push_back(galois16::power(galois16::inputConstant(i), exponents[k]));
            matrix.push_back(row);
        }
        if (determinant(matrix) != 0) return true;
    }
    return false;
}

struct SmallCase {
    std::uint32_t inputs;
    std::vector<std::uint32_t> missing;
    std::vector<std::uint32_t> exponents;
};

void PrintTo(const SmallCase& given, std::ostream* out) {
    *out << given.inputs << " inputs, missing";
    for (const std::uint32_t slice : given.missing) *out << ' ' << slice;
    *out << ", exponents";
    for (const std::uint32_t exponent : given.exponents) *out << ' ' << exponent;
}

class RepairMatrixTest : public testing::TestWithParam<SmallCase> {};

// Slices 0 and 2 have constants 2^1 and 2^4, whose quotient has order 21845: exponents 0 and
// 21845 give them the same pair of factors, a singular choice.
INSTANTIATE_TEST_SUITE_P(
    SmallSets, RepairMatrixTest,
    testing::Values(SmallCase{1, {0}, {0}}, SmallCase{5, {3}, {7}}, SmallCase{6, {0, 5}, {0, 1}},
                    SmallCase{8, {1, 2, 7}, {0, 1, 2, 3}}, SmallCase{8, {0, 1, 2, 3}, {4, 9, 2, 0}},
                    SmallCase{4, {0, 2}, {0, 21845}}, SmallCase{4, {0, 2}, {0, 21845, 3}},
                    SmallCase{4, {0, 2}, {21845, 0, 43690, 1}}, SmallCase{4, {0, 1, 2}, {0, 1}}));

TEST_P(RepairMatrixTest, RebuildsWhereSomeChoiceOfExponentsIsInvertibleAndOnlyThere) {
    const SmallCase& given = GetParam();
    // Seeding from the input count keeps each case's data fixed from run to run.
    std::mt19937 random(given.inputs * 7919);
    std::vector<Words> inputs(given.inputs, Words(16));
    for (Words& slice : inputs)
        for (Element& word : slice) word = static_cast<Element>(random());

    const std::optional<RepairMatrix> matrix = solveRepair(given.missing, given.exponents);
    // Matching the reference both ways means solveRepair neither gives up on a solvable set nor
    // returns a matrix for a singular one; three missing slices with two exponents have too few
    // rows to solve.
    ASSERT_EQ(matrix.has_value(), someChoiceInvertible(given.missing, given.exponents));
    if (!matrix) return;
    // Exactly one recovery slice is used per missing slice, even when spare exponents are offered.
    ASSERT_EQ(matrix->used.size(), given.missing.size());
    const std::vector<Words> slices = rebuilt(*matrix, inputs, given.missing, given.exponents);
    for (std::size_t j = 0; j < given.missing.size(); ++j)
        EXPECT_EQ(slices[j], inputs[given.missing[j]]) << "missing slice " << given.missing[j];
}

TEST(RepairMatrixTest, RandomSmallSystemsAgreeWithEveryChoiceTriedByHand) {
    std::mt19937 random(42);
    const auto below = [&](std::uint32_t bound) {
        return static_cast<std::uint32_t>(random() % bound);
    };
    for (int round = 0; round < 200; ++round) {
        // Between 2 and 7 inputs, each missing with chance one in three, at most three, so the
        // determinants stay cheap.
        const std::uint32_t inputs = 2 + below(6);
        std::vector<std::uint32_t> missing;
        for (std::uint32_t i = 0; i < inputs; ++i)
            if (below(3) == 0 && missing.size() < 3) missing.push_back(i);
        if (missing.empty()) missing.push_back(below(inputs));
        std::vector<std::uint32_t> exponents;
        // Either exactly as many exponents as missing slices or one spare.
        const std::size_t count = missing.size() + below(2);
        // Exponents from a small range and from the singular one above, so both outcomes
        // come up.
        for (std::size_t k = 0; k < count; ++k)
            exponents.push_back(below(2) != 0 ? below(4) : 21845 * below(3));
        const std::optional<RepairMatrix> matrix = solveRepair(missing, exponents);
        ASSERT_EQ(matrix.has_value(), someChoiceInvertible(missing, exponents))
            << "round " << round;
        if (!matrix) continue;
        // Four-word slices keep 200 rounds quick while every word position is still checked.
        std::vector<Words> slices(inputs, Words(4));
        for (Words& slice : slices)
            for (Element& word : slice) word = static_cast<Element>(random());
        const std::vector<Words> back = rebuilt(*matrix, slices, missing, exponents);
        for (std::size_t j = 0; j < missing.size(); ++j)
            ASSERT_EQ(back[j], slices[missing[j]]) << "round " << round;
    }
}

}  // namespace
}  // namespace mervaro
