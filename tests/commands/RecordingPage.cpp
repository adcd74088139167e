/*
 * Each window operation stores its value in RecordingPage's public fields and appends one text
 * entry to log. The join setters forward to the split ones, so both commands share one bar state
 * and one entry format. showNotice records the bar and start state as they stand when the box
 * appears, as in "notice: text [bar 3/4, disabled]". boxes and atRestWithoutBox read that state
 * back.
 */
#include "RecordingPage.h"

namespace mervaro::test {

void RecordingPage::clearSourceText() {
    source.clear();
    record("clear source");
}

void RecordingPage::setSplitProgressMaximum(std::int64_t maximum) {
    progressMaximum = maximum;
    record("maximum " + std::to_string(maximum));
}

void RecordingPage::setSplitProgressPosition(std::int64_t position) {
    progressPosition = position;
    record("position " + std::to_string(position));
    // Called after the entry is logged, so any file change a test makes here follows the recorded
    // position.
    if (onPosition) onPosition(position);
}

void RecordingPage::setSplitStartEnabled(bool enabled) {
    startEnabled = enabled;
    record(enabled ? "enable" : "disable");
}

void RecordingPage::setJoinProgressMaximum(std::int64_t maximum) {
    setSplitProgressMaximum(maximum);
}

void RecordingPage::setJoinProgressPosition(std::int64_t position) {
    setSplitProgressPosition(position);
}

void RecordingPage::setJoinStartEnabled(bool enabled) { setSplitStartEnabled(enabled); }

void RecordingPage::showError(const std::string& text) { record("error: " + text); }

void RecordingPage::showNotice(const std::string& text) {
    record("notice: " + text + " [bar " + std::to_string(progressPosition) + "/" +
           std::to_string(progressMaximum) + (startEnabled ? ", enabled]" : ", disabled]"));
}

std::vector<std::string> RecordingPage::boxes() const {
    std::vector<std::string> shown;
    for (const std::string& entry : log) {
        if (entry.starts_with("error: ") || entry.starts_with("notice: ")) shown.push_back(entry);
    }
    return shown;
}

bool RecordingPage::atRestWithoutBox() const {
    return startEnabled && progressPosition == 0 && boxes().empty();
}

}  // namespace mervaro::test
