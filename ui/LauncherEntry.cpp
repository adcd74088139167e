#include "ui/LauncherEntry.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace mervaro {

using namespace Qt::StringLiterals;

void LauncherEntry::showProgress(double fraction) const { update(fraction, true); }

void LauncherEntry::hideProgress() const { update(0, false); }

void LauncherEntry::update(double fraction, bool visible) const {
    // Listeners take the signal from any path; one of the program's own keeps it apart from
    // another program's.
    QDBusMessage signal = QDBusMessage::createSignal(
        u"/com/canonical/unity/launcherentry/"_s +
            QString::number(QCoreApplication::applicationPid()),
        u"com.canonical.Unity.LauncherEntry"_s, u"Update"_s);
    signal << u"application://mervaro.desktop"_s
           << QVariantMap{{u"progress"_s, fraction}, {u"progress-visible"_s, visible}};
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace mervaro
