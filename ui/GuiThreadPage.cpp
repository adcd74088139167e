/*
 * Keeps the page texts taken on the window's thread, answers the command's reads from them, and
 * sends every change to window_'s event queue. Boxes block the command until the window has shown
 * them; other changes are queued and return at once. Both kinds share one queue, so Qt runs them
 * in the order they were made.
 */
#include "ui/GuiThreadPage.h"

#include <utility>

namespace mervaro {

// Returns only after the window's thread has run call, so call may capture the caller's locals by
// reference; must not be called on the window's thread.
template <typename Call>
void GuiThreadPage::onWindowThread(Call call) {
    QMetaObject::invokeMethod(&window_, std::move(call), Qt::BlockingQueuedConnection);
}

// Returns at once, so call must capture by value.
template <typename Call>
void GuiThreadPage::queueOnWindowThread(Call call) {
    QMetaObject::invokeMethod(&window_, std::move(call), Qt::QueuedConnection);
}

void GuiThreadPage::takeFields() {
    source_ = split_.sourceText();
    folder_ = split_.folderText();
    partSize_ = split_.partSizeText();
    splitMaximum_ = split_.splitProgressMaximum();
    destination_ = join_.destinationText();
    sources_.clear();
    for (int index = 0; index < join_.sourceCount(); ++index)
        sources_.push_back(join_.sourceAt(index));
}

void GuiThreadPage::showError(const std::string& text) {
    // Capturing text by reference holds because the blocking call returns only after the box is
    // dismissed.
    onWindowThread([this, &text] { split_.showError(text); });
}

void GuiThreadPage::showNotice(const std::string& text) {
    onWindowThread([this, &text] { split_.showNotice(text); });
}

std::string GuiThreadPage::sourceText() const { return source_; }

std::string GuiThreadPage::folderText() const { return folder_; }

std::string GuiThreadPage::partSizeText() const { return partSize_; }

void GuiThreadPage::clearSourceText() {
    // The copy is cleared now, so a later read by the command already sees an empty source.
    source_.clear();
    queueOnWindowThread([this] { split_.clearSourceText(); });
}

void GuiThreadPage::setSplitProgressMaximum(std::int64_t maximum) {
    // Cached so that splitProgressMaximum answers before the queued change reaches the bar.
    splitMaximum_ = maximum;
    queueOnWindowThread([this, maximum] { split_.setSplitProgressMaximum(maximum); });
}

std::int64_t GuiThreadPage::splitProgressMaximum() const { return splitMaximum_; }

void GuiThreadPage::setSplitProgressPosition(std::int64_t position) {
    queueOnWindowThread([this, position] { split_.setSplitProgressPosition(position); });
}

void GuiThreadPage::setSplitStartEnabled(bool enabled) {
    queueOnWindowThread([this, enabled] { split_.setSplitStartEnabled(enabled); });
}

std::string GuiThreadPage::destinationText() const { return destination_; }

int GuiThreadPage::sourceCount() const { return static_cast<int>(sources_.size()); }

std::string GuiThreadPage::sourceAt(int index) const {
    // at throws std::out_of_range outside 0..sourceCount()-1.
    return sources_.at(static_cast<std::size_t>(index));
}

void GuiThreadPage::setJoinProgressMaximum(std::int64_t maximum) {
    queueOnWindowThread([this, maximum] { join_.setJoinProgressMaximum(maximum); });
}

void GuiThreadPage::setJoinProgressPosition(std::int64_t position) {
    queueOnWindowThread([this, position] { join_.setJoinProgressPosition(position); });
}

void GuiThreadPage::setJoinStartEnabled(bool enabled) {
    queueOnWindowThread([this, enabled] { join_.setJoinStartEnabled(enabled); });
}

}  // namespace mervaro
