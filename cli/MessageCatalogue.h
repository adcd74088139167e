#pragma once

#include <cstddef>
#include <string_view>

namespace mervaro {

// A compiled gettext catalogue (a .mo file) held in memory, looked into in place.
class MessageCatalogue {
public:
    MessageCatalogue() = default;
    // Data that is no little-endian catalogue gives an empty one.
    explicit MessageCatalogue(std::string_view data);

    // The translation of the original, NUL-terminated inside the data; nothing when the
    // catalogue has none.
    const char* find(std::string_view original) const;

private:
    std::string_view text(std::size_t table, std::size_t index) const;
    std::size_t word(std::size_t offset) const;

    std::string_view data_;
    std::size_t count_ = 0;
    std::size_t originals_ = 0;
    std::size_t translations_ = 0;
};

}  // namespace mervaro
