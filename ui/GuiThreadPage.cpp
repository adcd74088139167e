#include "ui/GuiThreadPage.h"

#include <type_traits>
#include <utility>

namespace mervaro {

template <typename Call>
auto GuiThreadPage::onWindowThread(Call call) const {
    using Result = std::invoke_result_t<Call>;
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(&window_, std::move(call), Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(&window_, std::move(call), Qt::BlockingQueuedConnection, &result);
        return result;
    }
}

template <typename Call>
void GuiThreadPage::queueOnWindowThread(Call call) {
    QMetaObject::invokeMethod(&window_, std::move(call), Qt::QueuedConnection);
}

void GuiThreadPage::showError(const std::string& text) {
    onWindowThread([this, &text] { split_.showError(text); });
}

void GuiThreadPage::showNotice(const std::string& text) {
    onWindowThread([this, &text] { split_.showNotice(text); });
}

std::string GuiThreadPage::sourceText() const {
    return onWindowThread([this] { return split_.sourceText(); });
}

std::string GuiThreadPage::folderText() const {
    return onWindowThread([this] { return split_.folderText(); });
}

std::string GuiThreadPage::partSizeText() const {
    return onWindowThread([this] { return split_.partSizeText(); });
}

void GuiThreadPage::clearSourceText() {
    queueOnWindowThread([this] { split_.clearSourceText(); });
}

void GuiThreadPage::setSplitProgressMaximum(std::int64_t maximum) {
    queueOnWindowThread([this, maximum] { split_.setSplitProgressMaximum(maximum); });
}

std::int64_t GuiThreadPage::splitProgressMaximum() const {
    return onWindowThread([this] { return split_.splitProgressMaximum(); });
}

void GuiThreadPage::setSplitProgressPosition(std::int64_t position) {
    queueOnWindowThread([this, position] { split_.setSplitProgressPosition(position); });
}

void GuiThreadPage::setSplitStartEnabled(bool enabled) {
    queueOnWindowThread([this, enabled] { split_.setSplitStartEnabled(enabled); });
}

std::string GuiThreadPage::destinationText() const {
    return onWindowThread([this] { return join_.destinationText(); });
}

int GuiThreadPage::sourceCount() const {
    return onWindowThread([this] { return join_.sourceCount(); });
}

std::string GuiThreadPage::sourceAt(int index) const {
    return onWindowThread([this, index] { return join_.sourceAt(index); });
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
