/*
 * Tests the recovery encoder, which builds recovery slices from input bytes added in pieces,
 * against a slice computed word by word as the format defines it. Pieces of odd lengths split
 * 16-bit words across calls, and inputs may be shorter than the slice. Long pieces exercise the
 * encoder's threads, and for exponent zero the slice is the XOR of the inputs.
 */
#include "engine/recovery/RecoveryEncoder.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/recovery/Galois16.h"

namespace mervaro {
namespace {

// Seeded, so each input is the same on every run.
std::vector<std::byte> randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::byte> bytes(count);
    for (std::byte& b : bytes) b = static_cast<std::byte>(random());
    return bytes;
}

// The recovery slice word by word, as the format defines it.
std::vector<std::byte> definedSlice(const std::vector<std::vector<std::byte>>& inputs,
                                    std::size_t sliceSize, std::uint32_t exponent) {
    // Each 16-bit word of the slice is the XOR, over every input, of that input's word times its
    // constant raised to the exponent. Bytes past an input's end count as zero, so the 13-byte
    // input gives word 6 as its byte 12 with a zero high byte.
    std::vector<std::byte> slice(sliceSize);
    for (std::size_t word = 0; word < sliceSize / 2; ++word) {
        galois16::Element sum = 0;
        for (std::uint32_t index = 0; index < inputs.size(); ++index) {
            const auto& input = inputs[index];
            const auto at = [&](std::size_t b) {
                return b < input.size() ? static_cast<unsigned>(input[b]) : 0u;
            };
            const auto value = static_cast<galois16::Element>(at(2 * word) | at(2 * word + 1) << 8);
            sum ^= galois16::multiply(value,
                                      galois16::power(galois16::inputConstant(index), exponent));
        }
        slice[2 * word] = static_cast<std::byte>(sum & 0xFF);
        slice[2 * word + 1] = static_cast<std::byte>(sum >> 8);
    }
    return slice;
}

// Pieces of any length, even or odd, and a short last slice give the defined slices.
TEST(RecoveryEncoderTest, PiecesOfAnyLengthGiveTheDefinedSlices) {
    constexpr std::size_t sliceSize = 40;
    const std::vector<std::vector<std::byte>> inputs{randomBytes(40, 1), randomBytes(40, 2),
                                                     randomBytes(13, 3)};
    // Pieces of 1, 3 and 7 bytes end mid-word, so a word's two bytes can arrive in different
    // calls. A piece of 40 covers each input in one call.
    for (const std::size_t piece : {1u, 2u, 3u, 7u, 40u}) {
        RecoveryEncoder encoder(sliceSize, {0, 1, 7});
        for (std::uint32_t index = 0; index < inputs.size(); ++index)
            for (std::size_t at = 0; at < inputs[index].size(); at += piece) {
                const std::size_t length = std::min(piece, inputs[index].size() - at);
                encoder.add(index, at, std::span(inputs[index]).subspan(at, length));
            }
        for (std::size_t which = 0; which < 3; ++which) {
            const auto slice = encoder.slice(which);
            EXPECT_EQ(std::vector<std::byte>(slice.begin(), slice.end()),
                      definedSlice(inputs, sliceSize, encoder.exponents()[which]))
                << "pieces of " << piece << ", exponent " << encoder.exponents()[which];
        }
    }
}

// Pieces long enough for the encoder to share their bytes among its threads, starting and
// ending on odd bytes, give the same defined slices.
TEST(RecoveryEncoderTest, PiecesSharedAmongThreadsGiveTheDefinedSlices) {
    constexpr std::size_t sliceSize = 300'004;
    const std::vector<std::vector<std::byte>> inputs{
        randomBytes(sliceSize, 6), randomBytes(sliceSize, 7), randomBytes(200'001, 8)};
    // 131073 is odd, so the second piece starts on byte 131073, mid-word. The 200001-byte input
    // ends on an odd byte.
    for (const std::size_t piece : {std::size_t{131'073}, sliceSize}) {
        // Since every nonzero element to the power 65535 is 1, each constant to the power 65534 is
        // its inverse.
        RecoveryEncoder encoder(sliceSize, {0, 2, 65534});
        for (std::uint32_t index = 0; index < inputs.size(); ++index)
            for (std::size_t at = 0; at < inputs[index].size(); at += piece) {
                const std::size_t length = std::min(piece, inputs[index].size() - at);
                encoder.add(index, at, std::span(inputs[index]).subspan(at, length));
            }
        for (std::size_t which = 0; which < 3; ++which) {
            const auto slice = encoder.slice(which);
            // ASSERT stops at the first mismatch, so a bad 300004-byte slice is reported only
            // once.
            ASSERT_EQ(std::vector<std::byte>(slice.begin(), slice.end()),
                      definedSlice(inputs, sliceSize, encoder.exponents()[which]))
                << "pieces of " << piece << ", exponent " << encoder.exponents()[which];
        }
    }
}

TEST(RecoveryEncoderTest, ExponentZeroIsTheXorOfTheInputs) {
    const auto first = randomBytes(8, 4);
    const auto second = randomBytes(8, 5);
    RecoveryEncoder encoder(8, {0});
    encoder.add(0, 0, first);
    encoder.add(1, 0, second);
    // Any constant to the power zero is 1, so each byte is the XOR of the two inputs' bytes.
    for (std::size_t b = 0; b < 8; ++b) EXPECT_EQ(encoder.slice(0)[b], first[b] ^ second[b]);
}

}  // namespace
}  // namespace mervaro
