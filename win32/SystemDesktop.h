#pragma once

#include <optional>

#include <windows.h>

#include <shobjidl.h>

#include "win32/ComPtr.h"
#include "win32/WindowDesktop.h"

namespace mervaro {

// Asks Windows to keep the system awake for the thread that holds it, until it is destroyed.
class AwakeRequest {
public:
    AwakeRequest();
    ~AwakeRequest();
    AwakeRequest(const AwakeRequest&) = delete;
    AwakeRequest& operator=(const AwakeRequest&) = delete;
};

// The desktop around the native window as Windows has it: the taskbar button's progress
// through ITaskbarList3, its flashing, and the thread's execution state. A taskbar that is
// missing or refuses costs only what it would have shown.
class SystemDesktop final : public WindowDesktop {
public:
    void windowCreated(HWND window) override { window_ = window; }
    // Also after Explorer has restarted: the new button is told what the old one showed.
    void taskbarButtonCreated() override;

    void showProgress(double fraction) override;
    void showError() override;
    void clearProgress() override;
    void keepAwake(bool awake) override;
    bool windowActive() const override;
    void askForAttention() override;

private:
    void showOnButton() const;

    HWND window_ = nullptr;
    ComPtr<ITaskbarList3> taskbar_;
    TBPFLAG state_ = TBPF_NOPROGRESS;
    // Of kSteps.
    ULONGLONG done_ = 0;
    std::optional<AwakeRequest> awake_;
};

}  // namespace mervaro
