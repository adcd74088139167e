#include "engine/recovery/SplitTables.h"

#include "engine/recovery/BitProducts.h"

namespace mervaro::galois16 {

SplitTables splitTables(Element factor) {
    const BitProducts products = bitProducts(factor);
    SplitTables tables{};
    for (unsigned place = 0; place < 4; ++place) {
        // The product is linear in the nibble: each value adds its lowest bit's product to
        // that of the value without it.
        for (unsigned value = 1; value < 16; ++value) {
            unsigned bit = 0;
            while (!(value >> bit & 1)) ++bit;
            const unsigned rest = value & (value - 1);
            const auto product =
                static_cast<Element>((tables.high[place][rest] << 8 | tables.low[place][rest]) ^
                                     products.ofBit[4 * place + bit]);
            tables.low[place][value] = static_cast<std::uint8_t>(product);
            tables.high[place][value] = static_cast<std::uint8_t>(product >> 8);
        }
    }
    return tables;
}

}  // namespace mervaro::galois16
