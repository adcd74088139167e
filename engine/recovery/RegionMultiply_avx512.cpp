#include "engine/recovery/RegionForms.h"

#include <immintrin.h>

#include "engine/recovery/SplitTables.h"

namespace mervaro::galois16 {
namespace {

// The 16 bytes in each of the four 128-bit lanes, which the byte shuffles work within; with
// every lane's mask bit set, as GCC 12 warns of an uninitialised value in the unmasked form.
__m512i everyLane(const std::uint8_t (&bytes)[16]) {
    return _mm512_maskz_broadcast_i32x4(static_cast<__mmask16>(0xFFFF),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// a ^ b ^ c in one instruction.
__m512i sumOfThree(__m512i a, __m512i b, __m512i c) {
    return _mm512_ternarylogic_epi32(a, b, c, 0x96);
}

}  // namespace

// The SSSE3 form on 64 words at a time, with AVX-512BW's byte shuffles.
void multiplyAddAvx512(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                       Element factor) {
    const SplitTables tables = splitTables(factor);
    __m512i low[4];
    __m512i high[4];
    for (int place = 0; place < 4; ++place) {
        low[place] = everyLane(tables.low[place]);
        high[place] = everyLane(tables.high[place]);
    }
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    const __m512i lowByte = _mm512_set1_epi16(0x00FF);
    std::size_t at = 0;
    for (; at + 128 <= bytes; at += 128) {
        std::uint8_t* out = destination + at;
        const __m512i first = _mm512_loadu_si512(source + at);
        const __m512i second = _mm512_loadu_si512(source + at + 64);
        const __m512i lows = _mm512_packus_epi16(_mm512_and_si512(first, lowByte),
                                                 _mm512_and_si512(second, lowByte));
        const __m512i highs =
            _mm512_packus_epi16(_mm512_srli_epi16(first, 8), _mm512_srli_epi16(second, 8));
        const __m512i nibbles[4] = {
            _mm512_and_si512(lows, nibble), _mm512_and_si512(_mm512_srli_epi16(lows, 4), nibble),
            _mm512_and_si512(highs, nibble), _mm512_and_si512(_mm512_srli_epi16(highs, 4), nibble)};
        __m512i shuffled[2][4];
        for (int place = 0; place < 4; ++place) {
            shuffled[0][place] = _mm512_shuffle_epi8(low[place], nibbles[place]);
            shuffled[1][place] = _mm512_shuffle_epi8(high[place], nibbles[place]);
        }
        const __m512i productLows = sumOfThree(shuffled[0][0], shuffled[0][1],
                                               _mm512_xor_si512(shuffled[0][2], shuffled[0][3]));
        const __m512i productHighs = sumOfThree(shuffled[1][0], shuffled[1][1],
                                                _mm512_xor_si512(shuffled[1][2], shuffled[1][3]));
        _mm512_storeu_si512(out, _mm512_xor_si512(_mm512_loadu_si512(out),
                                                  _mm512_unpacklo_epi8(productLows, productHighs)));
        _mm512_storeu_si512(out + 64,
                            _mm512_xor_si512(_mm512_loadu_si512(out + 64),
                                             _mm512_unpackhi_epi8(productLows, productHighs)));
    }
    multiplyAddPlain(destination + at, source + at, bytes - at, factor);
}

}  // namespace mervaro::galois16
