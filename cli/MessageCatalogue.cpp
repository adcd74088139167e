#include "cli/MessageCatalogue.h"

#include <cstdint>

namespace mervaro {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kHeaderSize = 28;

}  // namespace

MessageCatalogue::MessageCatalogue(std::string_view data) : data_(data) {
    if (data_.size() < kHeaderSize || word(0) != kMagic) return;
    const std::size_t count = word(8);
    const std::size_t originals = word(12);
    const std::size_t translations = word(16);
    // Each table holds a length and an offset per text.
    const std::size_t tableSize = count * 8;
    if (originals > data_.size() || tableSize > data_.size() - originals ||
        translations > data_.size() || tableSize > data_.size() - translations)
        return;
    count_ = count;
    originals_ = originals;
    translations_ = translations;
}

const char* MessageCatalogue::find(std::string_view original) const {
    for (std::size_t index = 0; index < count_; ++index) {
        if (text(originals_, index) != original) continue;
        const std::string_view translation = text(translations_, index);
        return translation.empty() ? nullptr : translation.data();
    }
    return nullptr;
}

// A text of a table, or an empty one where its place lies outside the data; the NUL after
// it is part of the data.
std::string_view MessageCatalogue::text(std::size_t table, std::size_t index) const {
    const std::size_t length = word(table + index * 8);
    const std::size_t offset = word(table + index * 8 + 4);
    if (offset >= data_.size() || length >= data_.size() - offset || data_[offset + length] != '\0')
        return {};
    return data_.substr(offset, length);
}

// The build asks msgfmt for little-endian words, whatever the system the program is for.
std::size_t MessageCatalogue::word(std::size_t offset) const {
    std::size_t value = 0;
    for (std::size_t byte = 4; byte-- > 0;)
        value = value << 8 | static_cast<unsigned char>(data_[offset + byte]);
    return value;
}

}  // namespace mervaro
