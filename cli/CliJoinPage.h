#pragma once

#include <string>
#include <vector>

#include "cli/CliBoxes.h"
#include "commands/JoinPage.h"

namespace mervaro {

// The join page's destination and list taken from the command line, in the order given.
class CliJoinPage : public JoinPage, public CliBoxes {
public:
    CliJoinPage(std::string destination, std::vector<std::string> sources);

    std::string destinationText() const override { return destination_; }
    int sourceCount() const override { return static_cast<int>(sources_.size()); }
    std::string sourceAt(int index) const override { return sources_.at(index); }

    void setJoinProgressMaximum(std::int64_t maximum) override { progress_.setMaximum(maximum); }
    void setJoinProgressPosition(std::int64_t position) override;
    void setJoinStartEnabled(bool) override {}

private:
    std::string destination_;
    std::vector<std::string> sources_;
};

}  // namespace mervaro
