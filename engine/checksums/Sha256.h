#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mervaro {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 through the system's own cryptography where it has one (BCrypt on Windows), through
// OpenSSL elsewhere: both use the processor's SHA instructions where it has them.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(Sha256&& other) noexcept;
    Sha256& operator=(Sha256&& other) noexcept;
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(std::span<const std::byte> bytes);
    // The digest of every byte added since the last finish, which starts the next one.
    Sha256Digest finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// 64 lower-case hexadecimal digits.
std::string hexOf(const Sha256Digest& digest);
// The digest that 64 hexadecimal digits of either case spell; nothing for any other text.
std::optional<Sha256Digest> digestOfHex(std::string_view text);

}  // namespace mervaro
