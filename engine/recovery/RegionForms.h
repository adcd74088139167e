#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/recovery/Galois16.h"

// The ways this program has of multiplying a region of GF(2^16) words by one factor and adding
// the products to another region. Each vector form lives in a file of its own, compiled for
// the instructions it needs, and runs only where the processor has them; all are held to
// multiplyAddPlain. The form files include nothing with inline code that other files share:
// the linker keeps one copy of such code, which could then be one built for a newer processor.
namespace mervaro::galois16 {

// destination ^= factor × source over bytes of little-endian words; an odd last byte is left.
using RegionMultiplyAdd = void (*)(std::uint8_t* destination, const std::uint8_t* source,
                                   std::size_t bytes, Element factor);

struct RegionForm {
    const char* name;
    bool (*supported)();
    RegionMultiplyAdd multiplyAdd;
};

// Every form this program was built with, fastest first, the plain one last.
struct RegionFormList {
    const RegionForm* forms;
    std::size_t count;
};
RegionFormList regionForms();

// The first form of regionForms() that this processor runs, looked up once.
RegionMultiplyAdd fastestRegionMultiplyAdd();

// The forms, for the list and the tests; each needs what its supported() checks.
void multiplyAddSsse3(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                      Element factor);
void multiplyAddAvx2(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                     Element factor);
void multiplyAddAvx512(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                       Element factor);
void multiplyAddGfniAvx2(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                         Element factor);
void multiplyAddGfniAvx512(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                           Element factor);

}  // namespace mervaro::galois16
