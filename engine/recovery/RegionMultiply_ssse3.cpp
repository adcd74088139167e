/*
 * Multiplies region words by one factor with 128-bit SSSE3 shuffles over 32-byte blocks. The
 * remaining bytes, fewer than 32, are passed to multiplyAddPlain.
 */
#include "engine/recovery/RegionForms.h"

#include <immintrin.h>

#include "engine/recovery/SplitTables.h"

namespace mervaro::galois16 {
namespace {

__m128i table(const std::uint8_t (&bytes)[16]) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

}  // namespace

// 16 words at a time: their low and high bytes packed apart, each nibble looked up by PSHUFB
// in the factor's tables, the product's bytes interleaved again. Every table and nibble has a
// name of its own, so that all stay in registers.
void multiplyAddSsse3(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                      Element factor) {
    const SplitTables tables = splitTables(factor);
    const __m128i low0 = table(tables.low[0]), low1 = table(tables.low[1]);
    const __m128i low2 = table(tables.low[2]), low3 = table(tables.low[3]);
    const __m128i high0 = table(tables.high[0]), high1 = table(tables.high[1]);
    const __m128i high2 = table(tables.high[2]), high3 = table(tables.high[3]);
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    std::size_t at = 0;
    // The condition keeps both 16-byte loads and both stores inside the region. With 40 bytes, one
    // block runs and 8 bytes go to the plain form.
    for (; at + 32 <= bytes; at += 32) {
        auto* out = reinterpret_cast<__m128i*>(destination + at);
        const auto* in = reinterpret_cast<const __m128i*>(source + at);
        const __m128i first = _mm_loadu_si128(in);
        const __m128i second = _mm_loadu_si128(in + 1);
        // Each word, whether masked to 0x00FF or shifted right by 8, is at most 0xFF, so the
        // saturating pack keeps every byte. lows holds first's eight low bytes and then second's;
        // highs does the same for the high bytes.
        const __m128i lows =
            _mm_packus_epi16(_mm_and_si128(first, lowByte), _mm_and_si128(second, lowByte));
        const __m128i highs = _mm_packus_epi16(_mm_srli_epi16(first, 8), _mm_srli_epi16(second, 8));
        const __m128i n0 = _mm_and_si128(lows, nibble);
        // A 16-bit shift carries in bits from the next byte, and the mask removes them. Word
        // 0xCDAB shifts to 0x0CDA and masks to bytes 0x0A and 0x0C.
        const __m128i n1 = _mm_and_si128(_mm_srli_epi16(lows, 4), nibble);
        const __m128i n2 = _mm_and_si128(highs, nibble);
        const __m128i n3 = _mm_and_si128(_mm_srli_epi16(highs, 4), nibble);
        const __m128i productLows =
            _mm_xor_si128(_mm_xor_si128(_mm_shuffle_epi8(low0, n0), _mm_shuffle_epi8(low1, n1)),
                          _mm_xor_si128(_mm_shuffle_epi8(low2, n2), _mm_shuffle_epi8(low3, n3)));
        const __m128i productHighs =
            _mm_xor_si128(_mm_xor_si128(_mm_shuffle_epi8(high0, n0), _mm_shuffle_epi8(high1, n1)),
                          _mm_xor_si128(_mm_shuffle_epi8(high2, n2), _mm_shuffle_epi8(high3, n3)));
        // Unpacking the low and high halves interleaves the product bytes back into little-endian
        // words. The first eight words are first's, and the rest are second's.
        _mm_storeu_si128(
            out, _mm_xor_si128(_mm_loadu_si128(out), _mm_unpacklo_epi8(productLows, productHighs)));
        _mm_storeu_si128(out + 1, _mm_xor_si128(_mm_loadu_si128(out + 1),
                                                _mm_unpackhi_epi8(productLows, productHighs)));
    }
    multiplyAddPlain(destination + at, source + at, bytes - at, factor);
}

}  // namespace mervaro::galois16
