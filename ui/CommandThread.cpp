#include "ui/CommandThread.h"

#include <utility>

#include <QEventLoop>

namespace mervaro {

CommandThread::CommandThread(QObject* parent) : QObject(parent) {}

CommandThread::~CommandThread() { waitForEnd(); }

void CommandThread::start(std::function<void()> command) {
    worker_ = std::thread([this, command = std::move(command)] {
        command();
        QMetaObject::invokeMethod(this, &CommandThread::ended, Qt::QueuedConnection);
    });
}

void CommandThread::waitForEnd() {
    if (!isRunning()) return;
    // Only ended(), on this thread, stops the run, so the signal cannot come before the loop
    // listens for it.
    QEventLoop loop;
    connect(this, &CommandThread::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void CommandThread::ended() {
    worker_.join();
    Q_EMIT finished();
}

}  // namespace mervaro
