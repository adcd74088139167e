/*
 * Implements Sha256 over an OpenSSL EVP context that State owns and frees.
 */
#include <openssl/evp.h>

#include <new>

#include "engine/checksums/Sha256.h"

namespace mervaro {

struct Sha256::State {
    EVP_MD_CTX* context = EVP_MD_CTX_new();

    State() {
        if (!context || !EVP_DigestInit_ex(context, EVP_sha256(), nullptr)) {
            // EVP_MD_CTX_free takes a null context as well, so this serves both failures.
            EVP_MD_CTX_free(context);
            // OpenSSL fails here only when it cannot allocate its context.
            throw std::bad_alloc();
        }
    }
    ~State() { EVP_MD_CTX_free(context); }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}
Sha256::~Sha256() = default;
// A move takes the State, leaving the moved-from object with none.
Sha256::Sha256(Sha256&& other) noexcept = default;
Sha256& Sha256::operator=(Sha256&& other) noexcept = default;

void Sha256::add(std::span<const std::byte> bytes) {
    EVP_DigestUpdate(state_->context, bytes.data(), bytes.size());
}

Sha256Digest Sha256::finish() {
    Sha256Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(state_->context, digest.data(), &length);
    // Starting again after the final call lets one object hash piece after piece.
    EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr);
    return digest;
}

}  // namespace mervaro
