#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/recovery/Galois16.h"

namespace mervaro {

// How missing input slices follow from recovery slices: slice missing[j] is the sum over k of
// factors[j][k] × the residual of recovery slice used[k], that slice with every present input
// slice's share added (which, adding being XOR, takes it away).
struct RepairMatrix {
    // Indices into the exponents given, one for each missing slice.
    std::vector<std::size_t> used;
    std::vector<std::vector<galois16::Element>> factors;
};

// The inverse of the system whose entries are c_i^e (missing input slice i, recovery exponent
// e), built from as many of the exponents as slices are missing. Where the first choice is
// singular another is taken from the rest; nothing where the exponents are too few or no
// choice of them is invertible.
std::optional<RepairMatrix> solveRepair(std::span<const std::uint32_t> missing,
                                        std::span<const std::uint32_t> exponents);

}  // namespace mervaro
