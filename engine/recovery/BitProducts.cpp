/*
 * Fills ofBit[bit] with factor × 2^bit by doubling the last product and reducing by the field
 * polynomial whenever bit 16 sets.
 */
#include "engine/recovery/BitProducts.h"

namespace mervaro::galois16 {

BitProducts bitProducts(Element factor) {
    BitProducts products{};
    std::uint32_t product = factor;
    for (int bit = 0; bit < 16; ++bit) {
        products.ofBit[bit] = static_cast<Element>(product);
        product <<= 1;
        if (product & 0x10000) product ^= 0x1100B;
    }
    return products;
}

}  // namespace mervaro::galois16
