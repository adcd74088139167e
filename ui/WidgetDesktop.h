#pragma once

#include "ui/LauncherEntry.h"
#include "ui/SleepInhibitor.h"
#include "window/Desktop.h"

class QWidget;

namespace mervaro {

// The desktop around a Qt window: its entry in docks and task managers, its taskbar button's
// call for attention, and the system's sleep.
class WidgetDesktop final : public Desktop {
public:
    explicit WidgetDesktop(QWidget& window);

    void showProgress(double fraction) override;
    // The launcher entry has no error state: its progress goes.
    void showError() override;
    void clearProgress() override;
    void keepAwake(bool awake) override;
    bool windowActive() const override;
    void askForAttention() override;

private:
    QWidget& window_;
    LauncherEntry entry_;
    SleepInhibitor sleep_;
};

}  // namespace mervaro
