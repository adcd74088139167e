/*
 * Presents the three command-line operands to the split command through its page interface and
 * sends its progress to the terminal. Requests to enable or disable the start button do nothing
 * here.
 */
#pragma once

#include <string>

#include "cli/CliBoxes.h"
#include "commands/SplitPage.h"

namespace mervaro {

// The split page's three texts taken from the command line, used as they stand.
class CliSplitPage : public SplitPage, public CliBoxes {
public:
    CliSplitPage(std::string source, std::string folder, std::string partSize,
                 const Display& display);

    std::string sourceText() const override { return source_; }
    std::string folderText() const override { return folder_; }
    std::string partSizeText() const override { return partSize_; }
    // Once cleared, the source text stays empty, so later sourceText calls return an empty string.
    void clearSourceText() override { source_.clear(); }

    void setSplitProgressMaximum(std::int64_t maximum) override;
    // Split positions are bytes of the source, the same unit setSplitProgressMaximum gave as the
    // maximum, so they go straight to the progress line.
    void setSplitProgressPosition(std::int64_t position) override { progress_.update(position); }
    void setSplitStartEnabled(bool) override {}

private:
    std::string source_;
    std::string folder_;
    std::string partSize_;
};

}  // namespace mervaro
