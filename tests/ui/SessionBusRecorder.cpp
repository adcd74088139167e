/*
 * Stands in for a desktop service on the session bus and logs, as short text lines, what the
 * program asks of it. It is built for one inhibitor kind, claims either the portal name or the
 * login1 name, and answers as a virtual object at that path. A portal Inhibit gets a request
 * handle, and Close on that handle is acknowledged. A login1 Inhibit gets a pipe's write end,
 * whose release sleepLockReleased detects. Launcher Update signals are logged as progress, and
 * unrecognised calls are logged as unexpected. It uses its own connection named "desktop", which
 * the destructor drops by that name.
 */
#include "tests/ui/SessionBusRecorder.h"

#include <cmath>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPortalPath = u"/org/freedesktop/portal/desktop"_s;
// Every portal Inhibit gets this same handle, and Close is answered only at this path.
const QString kRequest = kPortalPath + u"/request/test/1"_s;

}  // namespace

SessionBusRecorder::SessionBusRecorder(Inhibitor inhibitor)
    : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"desktop"_s)),
      service_(inhibitor == Inhibitor::portal ? u"org.freedesktop.portal.Desktop"_s
                                              : u"org.freedesktop.login1"_s),
      path_(inhibitor == Inhibitor::portal ? kPortalPath : u"/org/freedesktop/login1"_s) {
    EXPECT_TRUE(bus_.isConnected()) << "no session bus: run under dbus-run-session";
    // Owning the well-known name routes the program's calls to that service to this connection.
    EXPECT_TRUE(bus_.registerService(service_));
    // The portal's request handles sit below its path.
    EXPECT_TRUE(bus_.registerVirtualObject(path_, this, QDBusConnection::SubPath));
    // Qt's D-Bus takes a receiver's slot by its signature only.
    EXPECT_TRUE(bus_.connect(QString(), QString(), u"com.canonical.Unity.LauncherEntry"_s,
                             u"Update"_s, this, SLOT(updated(QDBusMessage))));
}

SessionBusRecorder::~SessionBusRecorder() {
    bus_.unregisterObject(path_, QDBusConnection::UnregisterTree);
    bus_.unregisterService(service_);
    QDBusConnection::disconnectFromBus(u"desktop"_s);
    // A negative descriptor means no sleep lock was handed out, so there is nothing to close.
    if (lockReadEnd_ >= 0) close(lockReadEnd_);
}

bool SessionBusRecorder::sleepLockReleased() const {
    if (lockReadEnd_ < 0) return false;
    pollfd end{lockReadEnd_, POLLIN, 0};
    // With a zero timeout, poll returns at once. POLLHUP appears only when every copy of the write
    // end is closed, so true means the program dropped the lock. While it holds its copy, poll
    // returns 0 and the result is false.
    return poll(&end, 1, 0) == 1 && (end.revents & POLLHUP);
}

bool SessionBusRecorder::handleMessage(const QDBusMessage& message,
                                       const QDBusConnection& connection) {
    // Each handler returns false for messages that are not its own, so at most one of them
    // replies. A false result leaves the call unhandled and is logged.
    if (inhibit(message, connection) || lockSleep(message, connection)) return true;
    log.push_back("unexpected " + message.member().toStdString() + " on " +
                  message.path().toStdString());
    return false;
}

bool SessionBusRecorder::lockSleep(const QDBusMessage& message, const QDBusConnection& connection) {
    const QList<QVariant> arguments = message.arguments();
    if (message.path() != u"/org/freedesktop/login1"_s ||
        message.interface() != u"org.freedesktop.login1.Manager"_s ||
        message.member() != u"Inhibit"_s || arguments.size() != 4)
        return false;
    // login1 Inhibit takes what, who, why and mode, so the log records what and mode, for example
    // "sleep lock sleep delay".
    log.push_back("sleep lock " + arguments[0].toString().toStdString() + " " +
                  arguments[3].toString().toStdString());
    int ends[2];
    // O_CLOEXEC keeps both ends out of child processes. If pipe2 fails, the call is left
    // unhandled.
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    // The read end is kept, so the lock's release can be seen later as a hang-up.
    lockReadEnd_ = ends[0];
    // The reply carries a copy of the write end; this one goes at once.
    connection.send(message.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]))));
    close(ends[1]);
    return true;
}

bool SessionBusRecorder::inhibit(const QDBusMessage& message, const QDBusConnection& connection) {
    const QList<QVariant> arguments = message.arguments();
    if (message.path() == kPortalPath && message.interface() == u"org.freedesktop.portal.Inhibit"_s &&
        message.member() == u"Inhibit"_s && arguments.size() == 3) {
        // arguments[1] holds the portal Inhibit flags, which are logged as a number.
        log.push_back("inhibit " + std::to_string(arguments[1].toUInt()));
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(kRequest))));
        return true;
    }
    if (message.path() == kRequest && message.interface() == u"org.freedesktop.portal.Request"_s &&
        message.member() == u"Close"_s) {
        log.push_back("close");
        connection.send(message.createReply());
        return true;
    }
    return false;
}

// Returns empty introspection data, so the object describes nothing and only the calls handled
// above get answers.
QString SessionBusRecorder::introspect(const QString&) const { return {}; }

void SessionBusRecorder::updated(const QDBusMessage& signal) {
    const QList<QVariant> arguments = signal.arguments();
    if (arguments.size() != 2 || arguments[0].toString() != u"application://mervaro.desktop"_s ||
        !signal.path().startsWith(u"/com/canonical/unity/launcherentry/"_s)) {
        log.push_back("unexpected update on " + signal.path().toStdString());
        return;
    }
    const QVariantMap properties = qdbus_cast<QVariantMap>(arguments[1]);
    // Hidden progress is logged as "no progress", whatever value it carries.
    if (!properties.value(u"progress-visible"_s).toBool()) {
        log.push_back("no progress");
        return;
    }
    // progress is a fraction from 0 to 1, logged in thousandths: 0.25 becomes "progress 250".
    // lround absorbs small floating errors, such as 0.2499999 times 1000.
    log.push_back("progress " +
                  std::to_string(std::lround(properties.value(u"progress"_s).toDouble() * 1000)));
}
