#include "ui/SleepInhibitor.h"

#include <utility>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace mervaro {

using namespace Qt::StringLiterals;

namespace {

const QString kPortal = u"org.freedesktop.portal.Desktop"_s;
// The portal's flag for suspending.
constexpr uint kSuspend = 4;
// A bus that has not answered by then is taken as missing.
constexpr int kAnswerTimeoutMs = 5000;

}  // namespace

SleepInhibitor::SleepInhibitor(QObject* parent) : QObject(parent) {}

SleepInhibitor::~SleepInhibitor() { release(); }

void SleepInhibitor::hold() {
    if (held_) return;
    held_ = true;
    ++turn_;
    askPortal();
}

void SleepInhibitor::release() {
    if (!held_) return;
    held_ = false;
    ++turn_;
    if (!portalRequest_.isEmpty()) closePortalRequest(std::exchange(portalRequest_, {}));
    sleepLock_ = {};
}

template <typename Answered>
void SleepInhibitor::onAnswer(const QDBusPendingCall& call, Answered answered) {
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, turn = turn_, answered](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                answered(*finished, turn == turn_);
            });
}

void SleepInhibitor::askPortal() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortal, u"/org/freedesktop/portal/desktop"_s,
                                       u"org.freedesktop.portal.Inhibit"_s, u"Inhibit"_s);
    // No parent window to name, and no reason: the program shows no words for this.
    call << QString() << kSuspend << QVariantMap();
    onAnswer(QDBusConnection::sessionBus().asyncCall(call, kAnswerTimeoutMs),
             [this](const QDBusPendingReply<QDBusObjectPath>& reply, bool wanted) {
                 if (reply.isError()) {
                     if (wanted) askLogind();
                 } else if (wanted) {
                     portalRequest_ = reply.value().path();
                 } else {
                     closePortalRequest(reply.value().path());
                 }
             });
}

void SleepInhibitor::askLogind() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
        u"org.freedesktop.login1.Manager"_s, u"Inhibit"_s);
    call << u"sleep"_s << u"Mervaro"_s << QString() << u"block"_s;
    onAnswer(QDBusConnection::systemBus().asyncCall(call, kAnswerTimeoutMs),
             [this](const QDBusPendingReply<QDBusUnixFileDescriptor>& reply, bool wanted) {
                 // An answer no longer wanted closes its descriptor as it goes.
                 if (wanted && !reply.isError()) sleepLock_ = reply.value();
             });
}

void SleepInhibitor::closePortalRequest(const QString& handle) const {
    // Sent without waiting for an answer: there is nothing to do about a refusal.
    QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(
        kPortal, handle, u"org.freedesktop.portal.Request"_s, u"Close"_s));
}

}  // namespace mervaro
