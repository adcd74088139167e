#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commands/JoinPage.h"
#include "commands/SplitPage.h"

namespace mervaro::test {

// Both pages at once, with fields the test fills and a log of every window operation the
// command performed, in order. What the page looked like while each box was up is logged
// with the box, since the boxes are where a user sees it.
class RecordingPage : public SplitPage, public JoinPage {
public:
    std::string source;
    std::string folder;
    std::string partSize = "64";
    std::string destination;
    std::vector<std::string> sources;

    std::vector<std::string> log;
    std::int64_t progressMaximum = 0;
    std::int64_t progressPosition = 0;
    bool startEnabled = true;
    // Called after each progress position is set, to act on the files while the command runs.
    std::function<void(std::int64_t position)> onPosition;

    std::string sourceText() const override { return source; }
    std::string folderText() const override { return folder; }
    std::string partSizeText() const override { return partSize; }
    void clearSourceText() override;
    void setSplitProgressMaximum(std::int64_t maximum) override;
    void setSplitProgressPosition(std::int64_t position) override;
    void setSplitStartEnabled(bool enabled) override;

    std::string destinationText() const override { return destination; }
    int sourceCount() const override { return static_cast<int>(sources.size()); }
    std::string sourceAt(int index) const override { return sources.at(index); }
    void setJoinProgressMaximum(std::int64_t maximum) override;
    void setJoinProgressPosition(std::int64_t position) override;
    void setJoinStartEnabled(bool enabled) override;

    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;

    // Boxes shown, in order, as "error: text" / "notice: text".
    std::vector<std::string> boxes() const;
    // True when the page stands as after a failure: start enabled, bar at 0, no box.
    bool atRestWithoutBox() const;

private:
    void record(std::string entry) { log.push_back(std::move(entry)); }
};

}  // namespace mervaro::test
