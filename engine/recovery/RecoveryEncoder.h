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
// zeros, which add nothing: a short slice is given as it is. Input slices are held until a
// batch of them is added at once, so each recovery slice goes through the cache once for the
// batch rather than once for each input slice, and their products are spread over the cores.
class RecoveryEncoder {
public:
    // exponents distinct, each below 65535; sliceSize even.
    RecoveryEncoder(std::uint64_t sliceSize, std::vector<std::uint32_t> exponents);

    // Adds bytes of input slice index (below the field's count of constants), from offset
    // within it; offset + bytes.size() is at most the slice size.
    void add(std::uint32_t index, std::uint64_t offset, std::span<const std::byte> bytes);

    const std::vector<std::uint32_t>& exponents() const { return exponents_; }
    // The recovery slice of exponents()[which], with every input slice held so far added.
    std::span<const std::byte> slice(std::size_t which) const;

private:
    struct Held {
        std::uint32_t index = 0;
        std::vector<std::byte> bytes;
    };

    void addHeld() const;

    std::uint64_t sliceSize_;
    std::vector<std::uint32_t> exponents_;
    std::size_t batch_;
    // What slice() reads is whole only once the held input slices are added: they are added
    // there, so the slices and what they wait for change under a const call.
    mutable std::vector<std::vector<std::byte>> slices_;
    mutable std::vector<Held> held_;
    mutable std::size_t heldCount_ = 0;
    mutable galois16::MultiplyAddCrew crew_;
};

}  // namespace mervaro
