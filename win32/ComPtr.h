#pragma once

#include <memory>

#include <unknwn.h>

namespace mervaro {

struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};

// A COM object's one reference, released with the pointer.
template <typename Interface>
using ComPtr = std::unique_ptr<Interface, ComRelease>;

// Calls a COM factory that hands its result through an out-parameter.
template <typename Interface, typename Call>
ComPtr<Interface> make(Call call) {
    Interface* object = nullptr;
    if (FAILED(call(&object))) return nullptr;
    return ComPtr<Interface>(object);
}

}  // namespace mervaro
