#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "window/CommandWindow.h"

namespace mervaro::test {

// A window that logs what a command showed in it, in order: "lock"/"unlock" for its inputs,
// "disable"/"enable" for a start button, "maximum N", "position N", "clear source", and each
// box with what the page looked like while it was up.
class RecordingWindow : public CommandWindow {
public:
    std::vector<std::string> log;
    Controls controls;
    std::int64_t barMaximum = 0;
    std::int64_t barPosition = 0;
    // The bars set at all.
    std::set<Bar> bars;
    // Called while a box is up.
    std::function<void()> whileBoxShown;
    // Called once a bar has moved, with its position.
    std::function<void(std::int64_t)> whenMoved;

    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;
    void setControls(const Controls& controls) override;
    void setBarMaximum(Bar bar, std::int64_t maximum) override;
    void setBarPosition(Bar bar, std::int64_t position) override;
    void clearSource() override { log.push_back("clear source"); }

private:
    void showBox(const std::string& entry);
};

}  // namespace mervaro::test
