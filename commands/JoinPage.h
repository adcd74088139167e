#pragma once

#include <cstdint>
#include <string>

#include "commands/MessageBoxes.h"

namespace mervaro {

// What the join command needs of the join page. Texts are UTF-8.
class JoinPage : public virtual MessageBoxes {
public:
    virtual std::string destinationText() const = 0;  // Edit4
    virtual int sourceCount() const = 0;              // ListBox1
    virtual std::string sourceAt(int index) const = 0;

    // ProgressBar2, counted in sources.
    virtual void setJoinProgressMaximum(std::int64_t maximum) = 0;
    virtual void setJoinProgressPosition(std::int64_t position) = 0;

    // BitBtn8
    virtual void setJoinStartEnabled(bool enabled) = 0;
};

}  // namespace mervaro
