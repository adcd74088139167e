/*
 * Adds factor × source into destination 64 bytes per step with AVX2 byte shuffles. The factor's
 * eight nibble tables are copied into both 128-bit lanes. Each block's words are split into low
 * and high bytes, every nibble is looked up and the lookups XORed, and the product bytes are
 * rejoined and XORed into the destination. Whatever is left after the last whole block goes to
 * multiplyAddPlain.
 */
#include "engine/recovery/RegionForms.h"

#include <immintrin.h>

#include "engine/recovery/SplitTables.h"

namespace mervaro::galois16 {
namespace {

// The table in both 128-bit lanes, which the byte shuffles work within.
__m256i table(const std::uint8_t (&bytes)[16]) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

}  // namespace

// The SSSE3 form on 32 words at a time: packing and interleaving work within each 128-bit
// lane, so the lanes come back in the order they were read.
void multiplyAddAvx2(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                     Element factor) {
    const SplitTables tables = splitTables(factor);
    const __m256i low0 = table(tables.low[0]), low1 = table(tables.low[1]);
    const __m256i low2 = table(tables.low[2]), low3 = table(tables.low[3]);
    const __m256i high0 = table(tables.high[0]), high1 = table(tables.high[1]);
    const __m256i high2 = table(tables.high[2]), high3 = table(tables.high[3]);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i lowByte = _mm256_set1_epi16(0x00FF);
    std::size_t at = 0;
    // With 100 bytes one block runs, at becomes 64, and the last 36 bytes go to the plain form.
    for (; at + 64 <= bytes; at += 64) {
        auto* out = reinterpret_cast<__m256i*>(destination + at);
        const auto* in = reinterpret_cast<const __m256i*>(source + at);
        const __m256i first = _mm256_loadu_si256(in);
        const __m256i second = _mm256_loadu_si256(in + 1);
        // Masking or shifting leaves every 16-bit value at most 0xFF, so the saturating pack never
        // alters a byte. Within each lane it puts first's bytes before second's.
        const __m256i lows = _mm256_packus_epi16(_mm256_and_si256(first, lowByte),
                                                 _mm256_and_si256(second, lowByte));
        const __m256i highs =
            _mm256_packus_epi16(_mm256_srli_epi16(first, 8), _mm256_srli_epi16(second, 8));
        const __m256i n0 = _mm256_and_si256(lows, nibble);
        // The 16-bit shift pulls in bits from the neighbouring byte, and the nibble mask drops
        // them. Bytes 0xAB, 0xCD read as 0xCDAB, shift to 0x0CDA, and mask to 0x0A and 0x0C, which
        // is each byte's high nibble.
        const __m256i n1 = _mm256_and_si256(_mm256_srli_epi16(lows, 4), nibble);
        const __m256i n2 = _mm256_and_si256(highs, nibble);
        const __m256i n3 = _mm256_and_si256(_mm256_srli_epi16(highs, 4), nibble);
        const __m256i productLows = _mm256_xor_si256(
            _mm256_xor_si256(_mm256_shuffle_epi8(low0, n0), _mm256_shuffle_epi8(low1, n1)),
            _mm256_xor_si256(_mm256_shuffle_epi8(low2, n2), _mm256_shuffle_epi8(low3, n3)));
        const __m256i productHighs = _mm256_xor_si256(
            _mm256_xor_si256(_mm256_shuffle_epi8(high0, n0), _mm256_shuffle_epi8(high1, n1)),
            _mm256_xor_si256(_mm256_shuffle_epi8(high2, n2), _mm256_shuffle_epi8(high3, n3)));
        _mm256_storeu_si256(out, _mm256_xor_si256(_mm256_loadu_si256(out),
                                                  _mm256_unpacklo_epi8(productLows, productHighs)));
        _mm256_storeu_si256(out + 1,
                            _mm256_xor_si256(_mm256_loadu_si256(out + 1),
                                             _mm256_unpackhi_epi8(productLows, productHighs)));
    }
    multiplyAddPlain(destination + at, source + at, bytes - at, factor);
}

}  // namespace mervaro::galois16
