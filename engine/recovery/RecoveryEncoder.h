#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/recovery/MultiplyAddCrew.h"

namespace mervaro {

// Computes recovery slices of the PAR2 format from input slices given in any pieces: each
// recovery slice with exponent e is the sum over input slices i of c_i^e × slice i, word by
// word, where c_i is input slice i's constant. Bytes past an input slice's end count as
// zeros, which add nothing: a short slice is given as it is. The products of each piece are
// spread over the processor's cores.
class RecoveryEncoder {
public:
    // exponents distinct, each below 65535; sliceSize even.
    RecoveryEncoder(std::uint64_t sliceSize, std::vector<std::uint32_t> exponents);

    // Adds bytes of input slice index (below the field's count of constants), from offset
    // within it; offset + bytes.size() is at most the slice size.
    void add(std::uint32_t index, std::uint64_t offset, std::span<const std::byte> bytes);

    const std::vector<std::uint32_t>& exponents() const { return exponents_; }
    // The recovery slice of exponents()[which].
    std::span<const std::byte> slice(std::size_t which) const;

private:
    std::uint64_t sliceSize_;
    std::vector<std::uint32_t> exponents_;
    std::vector<std::vector<std::byte>> slices_;
    std::vector<galois16::Product> products_;
    galois16::MultiplyAddCrew crew_;
};

}  // namespace mervaro
