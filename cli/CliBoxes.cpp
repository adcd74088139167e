#include "cli/CliBoxes.h"

#include <iostream>

namespace mervaro {

void CliBoxes::showError(const std::string& text) {
    progress_.clear();
    std::cerr << text << '\n';
    errorShown_ = true;
}

void CliBoxes::showNotice(const std::string& text) {
    progress_.clear();
    std::cout << text << std::endl;
}

}  // namespace mervaro
