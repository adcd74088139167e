#pragma once

#include <cstdint>

#include "engine/recovery/Galois16.h"

namespace mervaro::galois16 {

// A factor's products with each nibble of a word, for a byte shuffle to look up 16 at once:
// factor × word is the sum over the word's four nibbles n of factor × (value of n << 4·n's
// place), whose low bytes are low[place][value] and high bytes high[place][value].
struct SplitTables {
    std::uint8_t low[4][16];
    std::uint8_t high[4][16];
};

SplitTables splitTables(Element factor);

}  // namespace mervaro::galois16
