#pragma once

#include <windows.h>

#include <bcrypt.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace mervaro {

// The provider of one of the system's hash algorithms (BCRYPT_SHA256_ALGORITHM, …), opened
// for the process; opening it is the costly step, so each algorithm's is opened once and kept.
BCRYPT_ALG_HANDLE openedHashProvider(const wchar_t* algorithm);

// A running digest through the system's own cryptography.
class BCryptHash {
public:
    explicit BCryptHash(BCRYPT_ALG_HANDLE provider);
    ~BCryptHash();
    BCryptHash(const BCryptHash&) = delete;
    BCryptHash& operator=(const BCryptHash&) = delete;

    void add(std::span<const std::byte> bytes);
    // Writes the digest of every byte added since the last finish, which starts the next one.
    void finish(std::span<std::uint8_t> digest);

private:
    BCRYPT_ALG_HANDLE provider_;
    BCRYPT_HASH_HANDLE hash_;
};

}  // namespace mervaro
