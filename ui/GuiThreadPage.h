#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include <QObject>

#include "commands/JoinPage.h"
#include "commands/SplitPage.h"

namespace mervaro {

// The window's split and join pages as a command on a thread of its own uses them. Every
// call is carried to the window's thread and handled there in the order the command made
// them. A box waits for its end there: it is shown by the window's thread and the command
// goes on once it is dismissed. A call that only changes the window is queued and the
// command goes on at once, so that a split into many small parts is not slowed by waiting
// for its bar. The fields and the list take no input while a command runs, so their texts
// are taken once, as the command starts, and no part waits for a round trip to read them.
class GuiThreadPage final : public SplitPage, public JoinPage {
public:
    template <typename Window>
    requires std::derived_from<Window, QObject> && std::derived_from<Window, SplitPage> &&
        std::derived_from<Window, JoinPage>
    explicit GuiThreadPage(Window& window) : window_(window), split_(window), join_(window) {}

    // On the window's thread, before the command starts.
    void takeFields();

    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;

    std::string sourceText() const override;
    std::string folderText() const override;
    std::string partSizeText() const override;
    void clearSourceText() override;
    void setSplitProgressMaximum(std::int64_t maximum) override;
    std::int64_t splitProgressMaximum() const override;
    void setSplitProgressPosition(std::int64_t position) override;
    void setSplitStartEnabled(bool enabled) override;

    std::string destinationText() const override;
    int sourceCount() const override;
    std::string sourceAt(int index) const override;
    void setJoinProgressMaximum(std::int64_t maximum) override;
    void setJoinProgressPosition(std::int64_t position) override;
    void setJoinStartEnabled(bool enabled) override;

private:
    template <typename Call>
    void onWindowThread(Call call);
    template <typename Call>
    void queueOnWindowThread(Call call);

    QObject& window_;
    SplitPage& split_;
    JoinPage& join_;

    std::string source_;
    std::string folder_;
    std::string partSize_;
    std::int64_t splitMaximum_ = 0;
    std::string destination_;
    std::vector<std::string> sources_;
};

}  // namespace mervaro
