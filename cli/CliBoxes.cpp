#include "cli/CliBoxes.h"

#include "cli/StandardOutput.h"

namespace mervaro {

void CliBoxes::showError(const std::string& text) {
    progress_.clear();
    writeError(text + "\n");
    errorShown_ = true;
}

void CliBoxes::showNotice(const std::string& text) {
    progress_.clear();
    writeLine(text);
}

}  // namespace mervaro
