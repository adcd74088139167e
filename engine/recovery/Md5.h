#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace mervaro {

using Md5Digest = std::array<std::uint8_t, 16>;

// MD5, which the PAR2 format names its packets, files and slices by: through the system's own
// cryptography on Windows (BCrypt), through OpenSSL elsewhere.
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(Md5&& other) noexcept;
    Md5& operator=(Md5&& other) noexcept;
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void add(std::span<const std::byte> bytes);
    // The digest of every byte added since the last finish, which starts the next one.
    Md5Digest finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The digest of bytes alone.
Md5Digest md5Of(std::span<const std::byte> bytes);

}  // namespace mervaro
