#pragma once

#include <cstdint>

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

class QDBusPendingCall;

namespace mervaro {

// Keeps the system from suspending while held: the desktop portal's inhibition on the
// session bus, or logind's sleep lock on the system bus where no portal answers. Every call
// is asynchronous, so a missing or slow bus never holds the window up; it costs only the
// inhibition.
class SleepInhibitor final : public QObject {
    Q_OBJECT

public:
    explicit SleepInhibitor(QObject* parent = nullptr);
    ~SleepInhibitor() override;
    Q_DISABLE_COPY_MOVE(SleepInhibitor)

    void hold();
    void release();

private:
    void askPortal();
    void askLogind();
    // Has answered called once call answers, unless a later hold or a release came first.
    template <typename Answered>
    void onAnswer(const QDBusPendingCall& call, Answered answered);
    void closePortalRequest(const QString& handle) const;

    // Counts holds and releases, so that an answer knows whether it is still wanted.
    std::uint64_t turn_ = 0;
    bool held_ = false;
    // The portal's request for the inhibition, closed to release it.
    QString portalRequest_;
    // logind's lock, released as the descriptor closes.
    QDBusUnixFileDescriptor sleepLock_;
};

}  // namespace mervaro
