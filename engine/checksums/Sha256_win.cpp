/*
 * Implements Sha256 over a BCrypt hash object, all of them opened from one SHA-256 provider.
 */
#include "engine/checksums/Sha256.h"

#include "engine/system/BCryptHash_win.h"

namespace mervaro {

struct Sha256::State {
    BCryptHash hash{provider()};

    static BCRYPT_ALG_HANDLE provider() {
        // Opened once, on first use, as a function-local static whose initialisation C++ runs once
        // even when threads race to it.
        static const BCRYPT_ALG_HANDLE opened = openedHashProvider(BCRYPT_SHA256_ALGORITHM);
        return opened;
    }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}
Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&& other) noexcept = default;
Sha256& Sha256::operator=(Sha256&& other) noexcept = default;

void Sha256::add(std::span<const std::byte> bytes) { state_->hash.add(bytes); }

Sha256Digest Sha256::finish() {
    Sha256Digest digest{};
    state_->hash.finish(digest);
    return digest;
}

}  // namespace mervaro
