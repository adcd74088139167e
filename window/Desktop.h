#pragma once

namespace mervaro {

// The desktop around a window, as a command shows itself outside it: the window's taskbar
// button (or dock entry) and the system's sleep. Each window makes these calls with its own
// system's; every call is made on the window's thread, and none may block it.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The button shows the command's progress, fraction from 0 to 1.
    virtual void showProgress(double fraction) = 0;
    // The button shows that the command failed.
    virtual void showError() = 0;
    // The button shows nothing of a command.
    virtual void clearProgress() = 0;
    // While awake, the system does not suspend on its own.
    virtual void keepAwake(bool awake) = 0;
    // Whether the window has the user's input, so that the user sees what it shows.
    virtual bool windowActive() const = 0;
    // The button asks the user to look at the window.
    virtual void askForAttention() = 0;
};

}  // namespace mervaro
