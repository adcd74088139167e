/*
 * Wraps BCrypt hashing. Each BCryptHash creates its own hash handle from a provider that has
 * already been opened, destroys it when the object is destroyed, and replaces it after every
 * finish so the same object can hash again.
 */
#include "engine/system/BCryptHash_win.h"

#include <algorithm>
#include <new>

namespace mervaro {

namespace {

BCRYPT_HASH_HANDLE newHash(BCRYPT_ALG_HANDLE provider) {
    BCRYPT_HASH_HANDLE hash = nullptr;
    // A failure to create the hash, like a failure to open the provider, is reported as
    // std::bad_alloc.
    if (!BCRYPT_SUCCESS(::BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0)))
        throw std::bad_alloc();
    return hash;
}

}  // namespace

BCRYPT_ALG_HANDLE openedHashProvider(const wchar_t* algorithm) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&handle, algorithm, nullptr, 0)))
        throw std::bad_alloc();
    return handle;
}

BCryptHash::BCryptHash(BCRYPT_ALG_HANDLE provider)
    : provider_(provider), hash_(newHash(provider)) {}

BCryptHash::~BCryptHash() { ::BCryptDestroyHash(hash_); }

void BCryptHash::add(std::span<const std::byte> bytes) {
    // BCrypt takes at most 4 GiB - 1 bytes a call.
    constexpr std::size_t kMost = 1u << 30;
    while (!bytes.empty()) {
        const std::size_t count = std::min(bytes.size(), kMost);
        ::BCryptHashData(hash_, reinterpret_cast<PUCHAR>(const_cast<std::byte*>(bytes.data())),
                         static_cast<ULONG>(count), 0);
        bytes = bytes.subspan(count);
    }
}

void BCryptHash::finish(std::span<std::uint8_t> digest) {
    ::BCryptFinishHash(hash_, digest.data(), static_cast<ULONG>(digest.size()), 0);
    ::BCryptDestroyHash(hash_);
    hash_ = newHash(provider_);
}

}  // namespace mervaro
