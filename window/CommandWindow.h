#pragma once

#include <cstdint>
#include <string>

#include "window/Controls.h"

namespace mervaro {

enum class Bar {
    // Counted in bytes of the source.
    split,
    // Counted in sources.
    join,
};

// What a command shows in a window: its boxes, its bar, its page's controls, and the split's
// source field, emptied once the split has ended. Texts are UTF-8.
class CommandWindow {
public:
    virtual ~CommandWindow() = default;

    // Caption "Ошибка", the error icon, one OK button; returns once the user dismisses it.
    virtual void showError(const std::string& text) = 0;
    // Caption "Mervaro", no icon, one OK button; returns once the user dismisses it.
    virtual void showNotice(const std::string& text) = 0;

    virtual void setControls(const Controls& controls) = 0;
    virtual void setBarMaximum(Bar bar, std::int64_t maximum) = 0;
    virtual void setBarPosition(Bar bar, std::int64_t position) = 0;
    virtual void clearSource() = 0;
};

}  // namespace mervaro
