/*
 * Builds the field's logarithm and antilogarithm tables once, on first use, and does multiply,
 * divide and power through them, along with the input-slice constants. multiplyAddPlain applies
 * multiply word by word. multiplyAdd hands the same work to whichever region form
 * fastestRegionMultiplyAdd picks.
 */
#include "engine/recovery/Galois16.h"

#include <array>
#include <vector>

#include "engine/recovery/RegionForms.h"

namespace mervaro::galois16 {
namespace {

constexpr std::uint32_t order = 65535;
constexpr std::uint32_t polynomial = 0x1100B;

// Logarithms and their inverse to the base 2, which generates the field's 65,535 non-zero
// elements; the antilogarithms run twice over so a sum of two logarithms needs no modulo.
struct Tables {
    std::array<std::uint32_t, 65536> logarithm{};
    std::array<Element, 2 * order> antilogarithm{};
    std::vector<Element> inputConstants;

    Tables() {
        std::uint32_t element = 1;
        for (std::uint32_t exponent = 0; exponent < order; ++exponent) {
            antilogarithm[exponent] = antilogarithm[exponent + order] =
                static_cast<Element>(element);
            logarithm[element] = exponent;
            // The element after 2^exponent is its double, reduced by the polynomial once it
            // reaches bit 16.
            element <<= 1;
            if (element & 0x10000) element ^= polynomial;
        }
        inputConstants.reserve(inputConstantCount);
        // n counts exponents, not indices: 1, 2, 4, 7 and 8 are taken while 3, 5 and 6 are
        // skipped, so constant 0 is 2^1 and constant 3 is 2^7.
        for (std::uint32_t n = 1; inputConstants.size() < inputConstantCount; ++n)
            if (n % 3 != 0 && n % 5 != 0 && n % 17 != 0 && n % 257 != 0)
                inputConstants.push_back(antilogarithm[n]);
    }
};

const Tables& tables() {
    // The function-local static is built once, on the first call; concurrent first calls wait for
    // that one build.
    static const Tables made;
    return made;
}

}  // namespace

Element multiply(Element a, Element b) {
    // Zero has no logarithm, so it is handled before the tables.
    if (a == 0 || b == 0) return 0;
    const Tables& t = tables();
    return t.antilogarithm[t.logarithm[a] + t.logarithm[b]];
}

Element divide(Element a, Element b) {
    if (a == 0) return 0;
    const Tables& t = tables();
    // Adding order keeps the difference from going negative: log a = 5 and log b = 9 give index
    // 65,531, which is 2^-4.
    return t.antilogarithm[t.logarithm[a] + order - t.logarithm[b]];
}

Element power(Element base, std::uint32_t exponent) {
    if (exponent == 0) return 1;
    if (base == 0) return 0;
    const Tables& t = tables();
    const auto logarithm = static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(t.logarithm[base]) * exponent % order);
    return t.antilogarithm[logarithm];
}

// at throws std::out_of_range for an index of inputConstantCount or above.
Element inputConstant(std::uint32_t index) { return tables().inputConstants.at(index); }

void multiplyAddPlain(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                      Element factor) {
    // An odd trailing byte is left untouched, since the loop reads whole words only.
    for (std::size_t at = 0; at + 1 < bytes; at += 2) {
        // Words are little-endian: bytes 0x34 then 0x12 form 0x1234.
        const auto word = static_cast<Element>(source[at] | source[at + 1] << 8);
        const Element product = multiply(word, factor);
        destination[at] ^= static_cast<std::uint8_t>(product);
        destination[at + 1] ^= static_cast<std::uint8_t>(product >> 8);
    }
}

void multiplyAdd(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                 Element factor) {
    fastestRegionMultiplyAdd()(destination, source, bytes, factor);
}

}  // namespace mervaro::galois16
