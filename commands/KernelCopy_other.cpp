#include "commands/KernelCopy.h"

namespace mervaro {

// No in-kernel copy on this system: every copy goes through a buffer.
std::optional<std::size_t> kernelCopy(BinaryFile&, BinaryFile&, std::size_t) {
    return std::nullopt;
}

}  // namespace mervaro
