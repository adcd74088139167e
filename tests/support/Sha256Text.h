#pragma once

#include <span>
#include <string>

#include "engine/checksums/Sha256.h"

namespace mervaro::test {

// The SHA-256 of bytes in hexadecimal, as sha256sum and the checksum files write it.
inline std::string sha256Of(const std::string& bytes) {
    Sha256 hash;
    hash.add(std::as_bytes(std::span(bytes)));
    return hexOf(hash.finish());
}

}  // namespace mervaro::test
