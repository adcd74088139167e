#include "engine/recovery/RecoveryEncoder.h"

#include <algorithm>

#include "engine/recovery/Galois16.h"

namespace mervaro {
namespace {

// The memory for input slices held to be added as one batch, and the most held: beyond some
// sixteen, the recovery slices' pieces no longer stay in the cache for the whole batch.
constexpr std::uint64_t kHeldMemory = std::uint64_t{32} << 20;
constexpr std::uint64_t kMostHeld = 16;

}  // namespace

RecoveryEncoder::RecoveryEncoder(std::uint64_t sliceSize, std::vector<std::uint32_t> exponents)
    : sliceSize_(sliceSize),
      exponents_(std::move(exponents)),
      batch_(static_cast<std::size_t>(
          std::clamp<std::uint64_t>(kHeldMemory / sliceSize, 1, kMostHeld))) {
    for (std::size_t index = 0; index < exponents_.size(); ++index)
        slices_.emplace_back(static_cast<std::size_t>(sliceSize_));
}

void RecoveryEncoder::add(std::uint32_t index, std::uint64_t offset,
                          std::span<const std::byte> bytes) {
    if (bytes.empty()) return;
    if (heldCount_ == 0 || held_[heldCount_ - 1].index != index) {
        if (heldCount_ == batch_) addHeld();
        if (held_.size() == heldCount_)
            held_.push_back({0, std::vector<std::byte>(static_cast<std::size_t>(sliceSize_))});
        held_[heldCount_++].index = index;
    }
    // Added, not copied, into the held slice, which starts as zeros: a piece given twice
    // counts twice, as it would added straight to the recovery slices. By 1 every word is
    // itself, however the bytes pair up: the fastest form adds them as words, an odd last
    // byte goes alone.
    auto* into = reinterpret_cast<std::uint8_t*>(held_[heldCount_ - 1].bytes.data()) + offset;
    const auto* from = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t words = bytes.size() / 2 * 2;
    galois16::multiplyAdd(into, from, words, 1);
    if (words < bytes.size()) into[words] ^= from[words];
}

void RecoveryEncoder::addHeld() const {
    if (heldCount_ == 0) return;
    std::vector<galois16::Element> factors;
    factors.reserve(heldCount_ * exponents_.size());
    std::vector<galois16::Source> sources;
    for (std::size_t at = 0; at < heldCount_; ++at) {
        const galois16::Element constant = galois16::inputConstant(held_[at].index);
        for (const std::uint32_t exponent : exponents_)
            factors.push_back(galois16::power(constant, exponent));
    }
    for (std::size_t at = 0; at < heldCount_; ++at)
        sources.push_back({reinterpret_cast<const std::uint8_t*>(held_[at].bytes.data()),
                           factors.data() + at * exponents_.size()});
    std::vector<std::uint8_t*> destinations;
    for (std::vector<std::byte>& slice : slices_)
        destinations.push_back(reinterpret_cast<std::uint8_t*>(slice.data()));
    crew_.add(sources.data(), sources.size(), destinations.data(), destinations.size(),
              static_cast<std::size_t>(sliceSize_));
    for (std::size_t at = 0; at < heldCount_; ++at)
        std::fill(held_[at].bytes.begin(), held_[at].bytes.end(), std::byte{0});
    heldCount_ = 0;
}

std::span<const std::byte> RecoveryEncoder::slice(std::size_t which) const {
    addHeld();
    return slices_[which];
}

}  // namespace mervaro
