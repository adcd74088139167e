#pragma once

#include <cstdint>

#include "window/CommandWindow.h"
#include "window/Desktop.h"

namespace mervaro {

// The window as a command shows itself in it and on the desktop around it, on the window's
// thread. From begin() to end() the system stays awake. The button shows the bar's progress
// while the page shows the command writing, the error state while a failure is told, and
// nothing otherwise; a box shown while the window is not active asks for attention, as
// the command waits on the user there (its outcome, or a question before it starts). The
// button moves only when its share grows, and as often as the bar at most, which the queue
// between a command and its window thins.
class DesktopWindow final : public CommandWindow {
public:
    DesktopWindow(CommandWindow& window, Desktop& desktop);

    void begin();
    // However the command ended; again is harmless.
    void end();

    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;
    void setControls(const Controls& controls) override;
    void setBarMaximum(Bar bar, std::int64_t maximum) override;
    void setBarPosition(Bar bar, std::int64_t position) override;
    void clearSource() override;

private:
    enum class Shown { nothing, progress, error };

    void clear();
    void askIfInactive();

    CommandWindow& window_;
    Desktop& desktop_;
    bool awake_ = false;
    bool writing_ = false;
    Shown shown_ = Shown::nothing;
    std::int64_t maximum_ = 0;
    // The last progress the button showed, in thousandths.
    std::int64_t shownSteps_ = -1;
};

}  // namespace mervaro
