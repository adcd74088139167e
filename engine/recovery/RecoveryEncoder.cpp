#include "engine/recovery/RecoveryEncoder.h"

#include <array>

#include "engine/recovery/Galois16.h"

namespace mervaro {

RecoveryEncoder::RecoveryEncoder(std::uint64_t sliceSize, std::vector<std::uint32_t> exponents)
    : sliceSize_(sliceSize), exponents_(std::move(exponents)) {
    for (std::size_t index = 0; index < exponents_.size(); ++index)
        slices_.emplace_back(static_cast<std::size_t>(sliceSize_));
}

void RecoveryEncoder::add(std::uint32_t index, std::uint64_t offset,
                          std::span<const std::byte> bytes) {
    if (bytes.empty()) return;
    const galois16::Element constant = galois16::inputConstant(index);
    const auto* source = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t length = bytes.size();
    // Multiplying by a constant is linear over the bits of a word, so a byte alone at either
    // end counts as a word whose other byte is zero.
    const bool oddStart = offset % 2 != 0;
    const std::array<std::uint8_t, 2> startWord{0, source[0]};
    if (oddStart) {
        ++source;
        --length;
    }
    const bool oddEnd = length % 2 != 0;
    const std::array<std::uint8_t, 2> endWord{oddEnd ? source[length - 1] : std::uint8_t{0}, 0};
    if (oddEnd) --length;
    products_.clear();
    for (std::size_t which = 0; which < slices_.size(); ++which) {
        const galois16::Element factor = galois16::power(constant, exponents_[which]);
        auto* destination = reinterpret_cast<std::uint8_t*>(slices_[which].data()) + offset;
        if (oddStart) {
            galois16::multiplyAdd(destination - 1, startWord.data(), 2, factor);
            ++destination;
        }
        if (oddEnd) galois16::multiplyAdd(destination + length, endWord.data(), 2, factor);
        products_.push_back({destination, factor});
    }
    crew_.add(source, length, products_.data(), products_.size());
}

std::span<const std::byte> RecoveryEncoder::slice(std::size_t which) const {
    return slices_[which];
}

}  // namespace mervaro
