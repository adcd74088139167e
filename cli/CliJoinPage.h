#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/CliBoxes.h"
#include "commands/JoinPage.h"

namespace mervaro {

// The join page's destination and list taken from the command line, in the order given.
class CliJoinPage : public JoinPage, public CliBoxes {
public:
    CliJoinPage(std::string destination, std::vector<std::string> sources, const Display& display);

    std::string destinationText() const override { return destination_; }
    int sourceCount() const override { return static_cast<int>(sources_.size()); }
    std::string sourceAt(int index) const override { return sources_.at(index); }

    void setJoinProgressMaximum(std::int64_t maximum) override;
    void setJoinProgressPosition(std::int64_t position) override;
    void setJoinStartEnabled(bool) override {}

private:
    std::string destination_;
    std::vector<std::string> sources_;
    // The bytes of the sources up to and including each one, as far as their sizes are known.
    std::vector<std::int64_t> bytesThrough_;
    bool started_ = false;
};

}  // namespace mervaro
