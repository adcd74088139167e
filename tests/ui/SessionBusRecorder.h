#pragma once

#include <string>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>

// The desktop's side of the session bus, on a connection of its own: the portal's inhibitor,
// answering Inhibit with a request handle and taking Close on it, and a dock listening to
// launcher entries. It logs, in the order the window said them: "inhibit F" with the portal
// flags asked for, "progress P" with P in thousandths, "no progress", "close" on the handle
// it gave, and "unexpected …" for anything else.
class SessionBusRecorder final : public QDBusVirtualObject {
    Q_OBJECT

public:
    SessionBusRecorder();
    ~SessionBusRecorder() override;

    std::vector<std::string> log;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

private Q_SLOTS:
    void updated(const QDBusMessage& signal);

private:
    QDBusConnection bus_;
};
