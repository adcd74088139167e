/*
 * Hashes one span with a fresh Md5 and returns its digest.
 */
#include "engine/recovery/Md5.h"

namespace mervaro {

Md5Digest md5Of(std::span<const std::byte> bytes) {
    Md5 md5;
    md5.add(bytes);
    return md5.finish();
}

}  // namespace mervaro
