#include "win32/SystemDesktop.h"

namespace mervaro {

namespace {

// Steps of the button's progress: finer than any button draws.
constexpr ULONGLONG kSteps = 10000;

}  // namespace

AwakeRequest::AwakeRequest() { SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED); }

AwakeRequest::~AwakeRequest() { SetThreadExecutionState(ES_CONTINUOUS); }

void SystemDesktop::taskbarButtonCreated() {
    taskbar_ = make<ITaskbarList3>([](ITaskbarList3** out) {
        return CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(out));
    });
    if (taskbar_ && FAILED(taskbar_->HrInit())) taskbar_.reset();
    showOnButton();
}

void SystemDesktop::showProgress(double fraction) {
    state_ = TBPF_NORMAL;
    done_ = static_cast<ULONGLONG>(fraction * kSteps);
    showOnButton();
}

void SystemDesktop::showError() {
    // The bar turns red where it stood.
    state_ = TBPF_ERROR;
    showOnButton();
}

void SystemDesktop::clearProgress() {
    state_ = TBPF_NOPROGRESS;
    done_ = 0;
    showOnButton();
}

void SystemDesktop::showOnButton() const {
    if (!taskbar_) return;
    if (state_ != TBPF_NOPROGRESS) taskbar_->SetProgressValue(window_, done_, kSteps);
    taskbar_->SetProgressState(window_, state_);
}

void SystemDesktop::keepAwake(bool awake) {
    if (awake)
        awake_.emplace();
    else
        awake_.reset();
}

bool SystemDesktop::windowActive() const { return GetForegroundWindow() == window_; }

void SystemDesktop::askForAttention() {
    // The button flashes until the user brings the window to the front.
    FLASHWINFO flash{sizeof flash, window_, FLASHW_TRAY | FLASHW_TIMERNOFG, 0, 0};
    FlashWindowEx(&flash);
}

}  // namespace mervaro
