/*
 * Implements Md5 on a BCryptHash, opened from one MD5 algorithm provider that every instance
 * shares.
 */
#include "engine/recovery/Md5.h"

#include "engine/system/BCryptHash_win.h"

namespace mervaro {

struct Md5::State {
    BCryptHash hash{provider()};

    static BCRYPT_ALG_HANDLE provider() {
        // Opened once, on first use, and never closed by the code shown here.
        static const BCRYPT_ALG_HANDLE opened = openedHashProvider(BCRYPT_MD5_ALGORITHM);
        return opened;
    }
};

Md5::Md5() : state_(std::make_unique<State>()) {}
Md5::~Md5() = default;
Md5::Md5(Md5&& other) noexcept = default;
Md5& Md5::operator=(Md5&& other) noexcept = default;

void Md5::add(std::span<const std::byte> bytes) { state_->hash.add(bytes); }

Md5Digest Md5::finish() {
    Md5Digest digest{};
    state_->hash.finish(digest);
    return digest;
}

}  // namespace mervaro
