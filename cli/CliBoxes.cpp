#include "cli/CliBoxes.h"

#include <cstdio>

#include "cli/StandardOutput.h"

namespace mervaro {

void CliBoxes::showError(const std::string& text) {
    progress_.clear();
    std::fprintf(stderr, "%s\n", text.c_str());
    errorShown_ = true;
}

void CliBoxes::showNotice(const std::string& text) {
    progress_.clear();
    writeLine(text);
}

}  // namespace mervaro
