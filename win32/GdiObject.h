#pragma once

#include <memory>
#include <type_traits>

#include <windows.h>

namespace mervaro {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

// Owns a font, brush or bitmap and deletes it with its owner.
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

}  // namespace mervaro
