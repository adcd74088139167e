/*
 * Implements Md5 over an OpenSSL EVP digest context that State owns and frees on destruction;
 * finish sets the context up again, so hashing can continue on the same object.
 */
#include <openssl/evp.h>

#include <new>

#include "engine/recovery/Md5.h"

namespace mervaro {

struct Md5::State {
    EVP_MD_CTX* context = EVP_MD_CTX_new();

    State() {
        if (!context || !EVP_DigestInit_ex(context, EVP_md5(), nullptr)) {
            // Freed here because ~State never runs when its constructor throws.
            EVP_MD_CTX_free(context);
            // OpenSSL fails here only when it cannot allocate its context.
            throw std::bad_alloc();
        }
    }
    ~State() { EVP_MD_CTX_free(context); }
};

Md5::Md5() : state_(std::make_unique<State>()) {}
Md5::~Md5() = default;
Md5::Md5(Md5&& other) noexcept = default;
Md5& Md5::operator=(Md5&& other) noexcept = default;

void Md5::add(std::span<const std::byte> bytes) {
    EVP_DigestUpdate(state_->context, bytes.data(), bytes.size());
}

Md5Digest Md5::finish() {
    Md5Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(state_->context, digest.data(), &length);
    // Set up again so the next add starts a new digest.
    EVP_DigestInit_ex(state_->context, EVP_md5(), nullptr);
    return digest;
}

}  // namespace mervaro
