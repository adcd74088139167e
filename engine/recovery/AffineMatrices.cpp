#include "engine/recovery/AffineMatrices.h"

#include "engine/recovery/BitProducts.h"

namespace mervaro::galois16 {
namespace {

// The matrix taking the input byte at inputShift to the output byte at outputShift.
std::uint64_t matrix(const BitProducts& products, int inputShift, int outputShift) {
    std::uint64_t rows = 0;
    for (int input = 0; input < 8; ++input) {
        const unsigned column = products.ofBit[inputShift + input] >> outputShift & 0xFF;
        for (int output = 0; output < 8; ++output)
            rows |= std::uint64_t{column >> output & 1} << (8 * (7 - output) + input);
    }
    return rows;
}

}  // namespace

AffineMatrices affineMatrices(Element factor) {
    const BitProducts products = bitProducts(factor);
    return {matrix(products, 0, 0), matrix(products, 8, 0), matrix(products, 0, 8),
            matrix(products, 8, 8)};
}

}  // namespace mervaro::galois16
