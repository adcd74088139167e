#include "tests/ui/SessionBusRecorder.h"

#include <cmath>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPortal = u"org.freedesktop.portal.Desktop"_s;
const QString kPortalPath = u"/org/freedesktop/portal/desktop"_s;
const QString kRequest = kPortalPath + u"/request/test/1"_s;

}  // namespace

SessionBusRecorder::SessionBusRecorder()
    : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"desktop"_s)) {
    EXPECT_TRUE(bus_.isConnected()) << "no session bus: run under dbus-run-session";
    EXPECT_TRUE(bus_.registerService(kPortal));
    // The request handles it gives sit below the portal's path.
    EXPECT_TRUE(bus_.registerVirtualObject(kPortalPath, this, QDBusConnection::SubPath));
    // Qt's D-Bus takes a receiver's slot by its signature only.
    EXPECT_TRUE(bus_.connect(QString(), QString(), u"com.canonical.Unity.LauncherEntry"_s,
                             u"Update"_s, this, SLOT(updated(QDBusMessage))));
}

SessionBusRecorder::~SessionBusRecorder() {
    bus_.unregisterObject(kPortalPath, QDBusConnection::UnregisterTree);
    bus_.unregisterService(kPortal);
    QDBusConnection::disconnectFromBus(u"desktop"_s);
}

bool SessionBusRecorder::handleMessage(const QDBusMessage& message,
                                       const QDBusConnection& connection) {
    const QList<QVariant> arguments = message.arguments();
    if (message.path() == kPortalPath && message.interface() == u"org.freedesktop.portal.Inhibit"_s &&
        message.member() == u"Inhibit"_s && arguments.size() == 3) {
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
    log.push_back("unexpected " + message.member().toStdString() + " on " +
                  message.path().toStdString());
    return false;
}

QString SessionBusRecorder::introspect(const QString&) const { return {}; }

void SessionBusRecorder::updated(const QDBusMessage& signal) {
    const QList<QVariant> arguments = signal.arguments();
    if (arguments.size() != 2 || arguments[0].toString() != u"application://mervaro.desktop"_s ||
        !signal.path().startsWith(u"/com/canonical/unity/launcherentry/"_s)) {
        log.push_back("unexpected update on " + signal.path().toStdString());
        return;
    }
    const QVariantMap properties = qdbus_cast<QVariantMap>(arguments[1]);
    if (!properties.value(u"progress-visible"_s).toBool()) {
        log.push_back("no progress");
        return;
    }
    log.push_back("progress " +
                  std::to_string(std::lround(properties.value(u"progress"_s).toDouble() * 1000)));
}
