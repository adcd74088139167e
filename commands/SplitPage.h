#pragma once

#include <cstdint>
#include <string>

#include "commands/MessageBoxes.h"

namespace mervaro {

// What the split command needs of the split page. Texts are UTF-8 and are read anew
// each time the command needs them.
class SplitPage : public virtual MessageBoxes {
public:
    virtual std::string sourceText() const = 0;    // Edit1
    virtual std::string folderText() const = 0;    // Edit2
    virtual std::string partSizeText() const = 0;  // Edit3
    virtual void clearSourceText() = 0;

    // ProgressBar1, counted in bytes of the source.
    virtual void setSplitProgressMaximum(std::int64_t maximum) = 0;
    virtual void setSplitProgressPosition(std::int64_t position) = 0;

    // BitBtn3
    virtual void setSplitStartEnabled(bool enabled) = 0;
};

}  // namespace mervaro
