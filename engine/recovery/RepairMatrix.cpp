#include "engine/recovery/RepairMatrix.h"

#include <utility>

namespace mervaro {

namespace {

using galois16::Element;
using Rows = std::vector<std::vector<Element>>;

// Row k holds recovery exponent k's factors for each missing slice.
Rows systemOf(std::span<const std::uint32_t> missing, std::span<const std::uint32_t> exponents) {
    Rows rows(exponents.size(), std::vector<Element>(missing.size()));
    for (std::size_t k = 0; k < exponents.size(); ++k)
        for (std::size_t j = 0; j < missing.size(); ++j)
            rows[k][j] = galois16::power(galois16::inputConstant(missing[j]), exponents[k]);
    return rows;
}

void subtractRow(std::vector<Element>& row, const std::vector<Element>& pivot, Element factor) {
    for (std::size_t column = 0; column < row.size(); ++column)
        row[column] ^= galois16::multiply(pivot[column], factor);
}

// Rows, one for each column, that together are independent: a column at a time, the first row
// not yet taken whose entry is not zero once the rows taken are eliminated from it. A singular
// choice is never made, so no second pass is needed over other choices.
std::optional<std::vector<std::size_t>> independentRows(Rows rows, std::size_t columns) {
    std::vector<std::size_t> taken;
    std::vector<bool> used(rows.size());
    for (std::size_t column = 0; column < columns; ++column) {
        std::optional<std::size_t> pivot;
        for (std::size_t row = 0; row < rows.size() && !pivot; ++row)
            if (!used[row] && rows[row][column] != 0) pivot = row;
        if (!pivot) return std::nullopt;
        used[*pivot] = true;
        taken.push_back(*pivot);
        const std::vector<Element> pivotRow = rows[*pivot];
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (!used[row] && rows[row][column] != 0)
                subtractRow(rows[row], pivotRow,
                            galois16::divide(rows[row][column], pivotRow[column]));
    }
    return taken;
}

// Gauss-Jordan on a square matrix known to be invertible.
Rows inverseOf(Rows matrix) {
    const std::size_t size = matrix.size();
    Rows inverse(size, std::vector<Element>(size));
    for (std::size_t index = 0; index < size; ++index) inverse[index][index] = 1;
    for (std::size_t column = 0; column < size; ++column) {
        std::size_t pivot = column;
        while (matrix[pivot][column] == 0) ++pivot;
        std::swap(matrix[pivot], matrix[column]);
        std::swap(inverse[pivot], inverse[column]);
        const Element scale = galois16::divide(1, matrix[column][column]);
        for (std::size_t at = 0; at < size; ++at) {
            matrix[column][at] = galois16::multiply(matrix[column][at], scale);
            inverse[column][at] = galois16::multiply(inverse[column][at], scale);
        }
        for (std::size_t row = 0; row < size; ++row) {
            if (row == column || matrix[row][column] == 0) continue;
            const Element factor = matrix[row][column];
            subtractRow(matrix[row], matrix[column], factor);
            subtractRow(inverse[row], inverse[column], factor);
        }
    }
    return inverse;
}

}  // namespace

std::optional<RepairMatrix> solveRepair(std::span<const std::uint32_t> missing,
                                        std::span<const std::uint32_t> exponents) {
    if (exponents.size() < missing.size()) return std::nullopt;
    const Rows rows = systemOf(missing, exponents);
    std::optional<std::vector<std::size_t>> used = independentRows(rows, missing.size());
    if (!used) return std::nullopt;
    // Rows are the recovery slices taken and columns the missing slices; its inverse turns
    // the residuals back into the missing slices.
    Rows chosen;
    for (const std::size_t row : *used) chosen.push_back(rows[row]);
    return RepairMatrix{std::move(*used), inverseOf(std::move(chosen))};
}

}  // namespace mervaro
