#include "cli/CliSplitPage.h"

#include <utility>

namespace mervaro {

CliSplitPage::CliSplitPage(std::string source, std::string folder, std::string partSize,
                           const Display& display)
    : CliBoxes(display),
      source_(std::move(source)),
      folder_(std::move(folder)),
      partSize_(std::move(partSize)) {}

// The bar counts bytes of the source.
void CliSplitPage::setSplitProgressMaximum(std::int64_t maximum) { progress_.start(maximum); }

}  // namespace mervaro
