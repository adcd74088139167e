#pragma once

#include <string>

#include "cli/TerminalProgress.h"
#include "commands/MessageBoxes.h"

namespace mervaro {

// The message boxes on a terminal: notices on standard output, the error box's text on
// standard error. Remembers whether the error box was shown, which decides the exit status.
class CliBoxes : public virtual MessageBoxes {
public:
    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;

    bool errorShown() const { return errorShown_; }

protected:
    TerminalProgress progress_;

private:
    bool errorShown_ = false;
};

}  // namespace mervaro
