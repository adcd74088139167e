#pragma once

#include <cstdint>

#include "engine/recovery/Galois16.h"

namespace mervaro::galois16 {

// A factor's product as four 8×8 bit matrices over GF(2), one for each pair of an input byte
// and an output byte of a word, laid out as GF2P8AFFINEQB takes its matrix: the byte 7 - i of
// a matrix holds the input bits that output bit i sums.
struct AffineMatrices {
    std::uint64_t lowToLow;
    std::uint64_t highToLow;
    std::uint64_t lowToHigh;
    std::uint64_t highToHigh;
};

AffineMatrices affineMatrices(Element factor);

}  // namespace mervaro::galois16
