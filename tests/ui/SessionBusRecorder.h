#pragma once

#include <string>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>

// The desktop's side of the session bus, on a connection of its own: a dock listening to
// launcher entries, and one inhibitor. The portal's answers Inhibit with a request handle and
// takes Close on it; logind's, standing in for the system bus's, answers with the write end
// of a pipe, whose read end tells when every copy of it has closed. It logs, in the order the
// window said them: "inhibit F" with the portal flags asked for, "sleep lock W M" with what
// logind was asked to inhibit and how, "progress P" with P in thousandths, "no progress",
// "close" on the portal's handle, and "unexpected …" for anything else.
class SessionBusRecorder final : public QDBusVirtualObject {
    Q_OBJECT

public:
    enum class Inhibitor { portal, logind };

    explicit SessionBusRecorder(Inhibitor inhibitor);
    ~SessionBusRecorder() override;

    std::vector<std::string> log;

    // Whether logind's lock was handed out and every copy of it has closed since.
    bool sleepLockReleased() const;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

private Q_SLOTS:
    void updated(const QDBusMessage& signal);

private:
    bool inhibit(const QDBusMessage& message, const QDBusConnection& connection);
    bool lockSleep(const QDBusMessage& message, const QDBusConnection& connection);

    QDBusConnection bus_;
    const QString service_;
    const QString path_;
    // The read end of the lock's pipe; -1 until it is handed out.
    int lockReadEnd_ = -1;
};
