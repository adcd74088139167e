#pragma once

#include <string>
#include <vector>

#include "window/Desktop.h"

namespace mervaro::test {

// A desktop that logs what a window asked of it, in order: "awake"/"asleep", "progress F"
// with F in thousandths, "error", "clear" and "attention".
class RecordingDesktop : public Desktop {
public:
    std::vector<std::string> log;
    bool active = true;

    void showProgress(double fraction) override;
    void showError() override { log.push_back("error"); }
    void clearProgress() override { log.push_back("clear"); }
    void keepAwake(bool awake) override { log.push_back(awake ? "awake" : "asleep"); }
    bool windowActive() const override { return active; }
    void askForAttention() override { log.push_back("attention"); }
};

}  // namespace mervaro::test
