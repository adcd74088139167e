/*
 * Multiplies 64 words per step over 128-byte blocks, with the same nibble-table method as the
 * SSSE3 and AVX2 forms but four 128-bit lanes to a register. The rest is left to multiplyAddPlain.
 */
#include "engine/recovery/RegionForms.h"

#include <immintrin.h>

#include "engine/recovery/SplitTables.h"

namespace mervaro::galois16 {
namespace {

// The table in each of the four 128-bit lanes, which the byte shuffles work within; with
// every lane's mask bit set, as GCC 12 warns of an uninitialised value in the unmasked form.
__m512i table(const std::uint8_t (&bytes)[16]) {
    return _mm512_maskz_broadcast_i32x4(static_cast<__mmask16>(0xFFFF),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// a ^ b ^ c ^ d in two instructions.
__m512i sumOfFour(__m512i a, __m512i b, __m512i c, __m512i d) {
    // Immediate 0x96 is the truth table of a three-way XOR: its bit is set exactly where an odd
    // number of the three inputs are one. So a ^ b ^ (c ^ d) takes one ternary step after the
    // single XOR.
    return _mm512_ternarylogic_epi32(a, b, _mm512_xor_si512(c, d), 0x96);
}

}  // namespace

// The SSSE3 form on 64 words at a time, with AVX-512BW's byte shuffles.
void multiplyAddAvx512(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                       Element factor) {
    const SplitTables tables = splitTables(factor);
    const __m512i low0 = table(tables.low[0]), low1 = table(tables.low[1]);
    const __m512i low2 = table(tables.low[2]), low3 = table(tables.low[3]);
    const __m512i high0 = table(tables.high[0]), high1 = table(tables.high[1]);
    const __m512i high2 = table(tables.high[2]), high3 = table(tables.high[3]);
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    const __m512i lowByte = _mm512_set1_epi16(0x00FF);
    std::size_t at = 0;
    // The condition at + 128 <= bytes keeps both 64-byte loads and both stores inside the region.
    for (; at + 128 <= bytes; at += 128) {
        std::uint8_t* out = destination + at;
        const __m512i first = _mm512_loadu_si512(source + at);
        const __m512i second = _mm512_loadu_si512(source + at + 64);
        // Pack and unpack both work within each 128-bit lane: lane i of lows holds first's lane-i
        // low bytes, then second's. So unpacklo gives back first's 32 words in order, and unpackhi
        // gives back second's.
        const __m512i lows = _mm512_packus_epi16(_mm512_and_si512(first, lowByte),
                                                 _mm512_and_si512(second, lowByte));
        const __m512i highs =
            _mm512_packus_epi16(_mm512_srli_epi16(first, 8), _mm512_srli_epi16(second, 8));
        const __m512i n0 = _mm512_and_si512(lows, nibble);
        const __m512i n1 = _mm512_and_si512(_mm512_srli_epi16(lows, 4), nibble);
        const __m512i n2 = _mm512_and_si512(highs, nibble);
        const __m512i n3 = _mm512_and_si512(_mm512_srli_epi16(highs, 4), nibble);
        // Every index is masked to 0x0F, so each shuffle picks a table entry and never zeroes a
        // byte. Multiplication distributes over XOR, so the four nibble lookups sum to the product
        // for the whole word.
        const __m512i productLows =
            sumOfFour(_mm512_shuffle_epi8(low0, n0), _mm512_shuffle_epi8(low1, n1),
                      _mm512_shuffle_epi8(low2, n2), _mm512_shuffle_epi8(low3, n3));
        const __m512i productHighs =
            sumOfFour(_mm512_shuffle_epi8(high0, n0), _mm512_shuffle_epi8(high1, n1),
                      _mm512_shuffle_epi8(high2, n2), _mm512_shuffle_epi8(high3, n3));
        _mm512_storeu_si512(out, _mm512_xor_si512(_mm512_loadu_si512(out),
                                                  _mm512_unpacklo_epi8(productLows, productHighs)));
        _mm512_storeu_si512(out + 64,
                            _mm512_xor_si512(_mm512_loadu_si512(out + 64),
                                             _mm512_unpackhi_epi8(productLows, productHighs)));
    }
    multiplyAddPlain(destination + at, source + at, bytes - at, factor);
}

}  // namespace mervaro::galois16
