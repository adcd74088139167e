#include "cli/CliSplitPage.h"

#include <utility>

namespace mervaro {

CliSplitPage::CliSplitPage(std::string source, std::string folder, std::string partSize)
    : source_(std::move(source)), folder_(std::move(folder)), partSize_(std::move(partSize)) {}

void CliSplitPage::setSplitProgressPosition(std::int64_t position) {
    progress_.setPosition(position);
}

}  // namespace mervaro
