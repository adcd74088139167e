#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <new>

#include "engine/recovery/Md5.h"

namespace mervaro {

namespace {

// The provider is opened once and kept for the process: opening it is the costly step.
BCRYPT_ALG_HANDLE provider() {
    static const BCRYPT_ALG_HANDLE opened = [] {
        BCRYPT_ALG_HANDLE handle = nullptr;
        if (!BCRYPT_SUCCESS(
                ::BCryptOpenAlgorithmProvider(&handle, BCRYPT_MD5_ALGORITHM, nullptr, 0)))
            throw std::bad_alloc();
        return handle;
    }();
    return opened;
}

BCRYPT_HASH_HANDLE newHash() {
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (!BCRYPT_SUCCESS(::BCryptCreateHash(provider(), &hash, nullptr, 0, nullptr, 0, 0)))
        throw std::bad_alloc();
    return hash;
}

}  // namespace

struct Md5::State {
    BCRYPT_HASH_HANDLE hash = newHash();

    ~State() { ::BCryptDestroyHash(hash); }
};

Md5::Md5() : state_(std::make_unique<State>()) {}
Md5::~Md5() = default;
Md5::Md5(Md5&& other) noexcept = default;
Md5& Md5::operator=(Md5&& other) noexcept = default;

void Md5::add(std::span<const std::byte> bytes) {
    // BCrypt takes at most 4 GiB - 1 bytes a call.
    constexpr std::size_t kMost = 1u << 30;
    while (!bytes.empty()) {
        const std::size_t count = std::min(bytes.size(), kMost);
        ::BCryptHashData(state_->hash,
                         reinterpret_cast<PUCHAR>(const_cast<std::byte*>(bytes.data())),
                         static_cast<ULONG>(count), 0);
        bytes = bytes.subspan(count);
    }
}

Md5Digest Md5::finish() {
    Md5Digest digest{};
    ::BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
    ::BCryptDestroyHash(state_->hash);
    state_->hash = newHash();
    return digest;
}

Md5Digest md5Of(std::span<const std::byte> bytes) {
    Md5 md5;
    md5.add(bytes);
    return md5.finish();
}

}  // namespace mervaro
