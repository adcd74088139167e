#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <windows.h>

#include "win32/WindowDesktop.h"

// A desktop that logs what the native window asked of it, in order: "taskbar button",
// "awake"/"asleep", "progress F" with F in thousandths, "error", "clear" and "attention".
class RecordedDesktop final : public mervaro::WindowDesktop {
public:
    std::vector<std::string> log;
    HWND window = nullptr;
    bool active = true;

    void windowCreated(HWND created) override { window = created; }
    void taskbarButtonCreated() override { log.push_back("taskbar button"); }
    void showProgress(double fraction) override {
        log.push_back("progress " + std::to_string(std::lround(fraction * 1000)));
    }
    void showError() override { log.push_back("error"); }
    void clearProgress() override { log.push_back("clear"); }
    void keepAwake(bool awake) override { log.push_back(awake ? "awake" : "asleep"); }
    bool windowActive() const override { return active; }
    void askForAttention() override { log.push_back("attention"); }
};
