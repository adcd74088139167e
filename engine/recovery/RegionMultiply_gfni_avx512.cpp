#include "engine/recovery/RegionForms.h"

#include <immintrin.h>

#include "engine/recovery/AffineMatrices.h"

namespace mervaro::galois16 {
namespace {

// The 16 bytes in each of the four 128-bit lanes, which the byte shuffles work within; with
// every lane's mask bit set, as GCC 12 warns of an uninitialised value in the unmasked form.
__m512i everyLane(const std::uint8_t (&bytes)[16]) {
    return _mm512_maskz_broadcast_i32x4(static_cast<__mmask16>(0xFFFF),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

}  // namespace

// 32 words at a time through GF2P8AFFINEQB, which multiplies each byte by an 8×8 bit matrix.
// One pass gives each byte its contribution to its own byte of the product, a masked second
// pass the high bytes'; the same for the contributions to the other byte, which a shuffle then
// moves there.
void multiplyAddGfniAvx512(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                           Element factor) {
    const AffineMatrices matrices = affineMatrices(factor);
    const __m512i lowToLow = _mm512_set1_epi64(static_cast<long long>(matrices.lowToLow));
    const __m512i highToLow = _mm512_set1_epi64(static_cast<long long>(matrices.highToLow));
    const __m512i lowToHigh = _mm512_set1_epi64(static_cast<long long>(matrices.lowToHigh));
    const __m512i highToHigh = _mm512_set1_epi64(static_cast<long long>(matrices.highToHigh));
    const std::uint8_t otherByte[16] = {1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14};
    const __m512i swapBytes = everyLane(otherByte);
    const __mmask64 highBytes = 0xAAAAAAAAAAAAAAAAull;
    std::size_t at = 0;
    for (; at + 64 <= bytes; at += 64) {
        std::uint8_t* out = destination + at;
        const __m512i words = _mm512_loadu_si512(source + at);
        const __m512i same = _mm512_mask_gf2p8affine_epi64_epi8(
            _mm512_gf2p8affine_epi64_epi8(words, lowToLow, 0), highBytes, words, highToHigh, 0);
        const __m512i crossed = _mm512_mask_gf2p8affine_epi64_epi8(
            _mm512_gf2p8affine_epi64_epi8(words, lowToHigh, 0), highBytes, words, highToLow, 0);
        _mm512_storeu_si512(
            out, _mm512_ternarylogic_epi32(_mm512_loadu_si512(out), same,
                                           _mm512_shuffle_epi8(crossed, swapBytes), 0x96));
    }
    multiplyAddPlain(destination + at, source + at, bytes - at, factor);
}

}  // namespace mervaro::galois16
