#include "commands/PieceCopier.h"

namespace mervaro {

// Without copies at explicit offsets every copy goes through FileCopier, one after another.
std::unique_ptr<PieceCopier> PieceCopier::offered() { return nullptr; }

}  // namespace mervaro
