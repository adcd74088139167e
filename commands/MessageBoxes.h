#pragma once

#include <string>

namespace mervaro {

// The two modal boxes the commands talk through; each returns once the user dismisses it.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Caption "Ошибка", the error icon, one OK button: used for missing input.
    virtual void showError(const std::string& text) = 0;
    // Caption "Mervaro", no icon, one OK button: used for information and success.
    virtual void showNotice(const std::string& text) = 0;
};

}  // namespace mervaro
