#include "cli/CliJoinPage.h"

#include <utility>

namespace mervaro {

CliJoinPage::CliJoinPage(std::string destination, std::vector<std::string> sources)
    : destination_(std::move(destination)), sources_(std::move(sources)) {}

void CliJoinPage::setJoinProgressPosition(std::int64_t position) {
    progress_.setPosition(position);
}

}  // namespace mervaro
