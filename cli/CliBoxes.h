#pragma once

#include <string>

#include "cli/TerminalProgress.h"
#include "commands/MessageBoxes.h"

namespace mervaro {

// What the command line says besides the reasons it gives on failure.
struct Display {
    bool notices = true;
    bool progress = false;
};

// The message boxes on a terminal: notices and the error box's text on standard error, so
// that standard output carries data alone. Remembers whether the error box was shown,
// which decides the exit status.
class CliBoxes : public virtual MessageBoxes {
public:
    explicit CliBoxes(const Display& display);

    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;
    // Says why the command failed, as "mervaro-cli: " and the reason.
    void report(const std::string& reason);

    bool errorShown() const { return errorShown_; }

protected:
    TerminalProgress progress_;

private:
    bool notices_;
    bool errorShown_ = false;
};

}  // namespace mervaro
