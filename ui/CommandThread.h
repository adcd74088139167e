#pragma once

#include <functional>
#include <thread>

#include <QObject>

namespace mervaro {

// Runs a command on a thread of its own, one at a time, so that the thread that owns this
// object stays free to repaint the window and to serve the command's calls.
class CommandThread final : public QObject {
    Q_OBJECT

public:
    explicit CommandThread(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CommandThread)
    // Waits for a running command as waitForEnd does.
    ~CommandThread() override;

    // From the call of start until finished() has been emitted.
    bool isRunning() const { return worker_.joinable(); }
    // Starts command; only while no command runs.
    void start(std::function<void()> command);
    // Returns once the running command has ended and finished() has been emitted; the
    // owner's thread keeps handling its events meanwhile, the command's calls among them.
    void waitForEnd();

Q_SIGNALS:
    // On the owner's thread, once the command has returned and its thread has ended.
    void finished();

private:
    void ended();

    std::thread worker_;
};

}  // namespace mervaro
