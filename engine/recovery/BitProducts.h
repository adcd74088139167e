#pragma once

#include "engine/recovery/Galois16.h"

namespace mervaro::galois16 {

// A factor's products with each of the 16 one-bit words, from which the tables of a vector
// form are made: by doubling, without the field's tables, as a form makes them on every call.
struct BitProducts {
    Element ofBit[16];
};

BitProducts bitProducts(Element factor);

}  // namespace mervaro::galois16
