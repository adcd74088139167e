/*
 * Multiplies 16 words per 32-byte step by running GF2P8AFFINEQB with the factor's four 8×8 bit
 * matrices, each one broadcast to every 64-bit lane. The tail is left to multiplyAddPlain.
 */
#include "engine/recovery/RegionForms.h"

#include <immintrin.h>

#include "engine/recovery/AffineMatrices.h"

namespace mervaro::galois16 {

// The GFNI form for processors without AVX-512: 16 words at a time, the high bytes' passes
// blended in instead of masked.
void multiplyAddGfniAvx2(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                         Element factor) {
    const AffineMatrices matrices = affineMatrices(factor);
    const __m256i lowToLow = _mm256_set1_epi64x(static_cast<long long>(matrices.lowToLow));
    const __m256i highToLow = _mm256_set1_epi64x(static_cast<long long>(matrices.highToLow));
    const __m256i lowToHigh = _mm256_set1_epi64x(static_cast<long long>(matrices.lowToHigh));
    const __m256i highToHigh = _mm256_set1_epi64x(static_cast<long long>(matrices.highToHigh));
    const __m256i swapBytes = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14));
    // BLENDV takes a byte from its second operand where the mask byte's top bit is set. 0xFF00 per
    // word sets that bit for each odd, high byte, so high bytes come from the highToHigh or
    // highToLow pass and low bytes from the other pass.
    const __m256i highBytes = _mm256_set1_epi16(static_cast<short>(0xFF00));
    std::size_t at = 0;
    for (; at + 32 <= bytes; at += 32) {
        auto* out = reinterpret_cast<__m256i*>(destination + at);
        const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + at));
        const __m256i same =
            _mm256_blendv_epi8(_mm256_gf2p8affine_epi64_epi8(words, lowToLow, 0),
                               _mm256_gf2p8affine_epi64_epi8(words, highToHigh, 0), highBytes);
        const __m256i crossed =
            _mm256_blendv_epi8(_mm256_gf2p8affine_epi64_epi8(words, lowToHigh, 0),
                               _mm256_gf2p8affine_epi64_epi8(words, highToLow, 0), highBytes);
        // swapBytes exchanges the two bytes of every word, moving each cross contribution onto the
        // byte it belongs to before both sums are XORed in.
        _mm256_storeu_si256(out, _mm256_xor_si256(_mm256_xor_si256(_mm256_loadu_si256(out), same),
                                                  _mm256_shuffle_epi8(crossed, swapBytes)));
    }
    multiplyAddPlain(destination + at, source + at, bytes - at, factor);
}

}  // namespace mervaro::galois16
