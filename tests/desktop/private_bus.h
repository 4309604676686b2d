#pragma once

// A session bus of the test's own: a dbus-daemon in a temporary directory, ended with the test. It
// can be frozen (SIGSTOP) to stand for a session bus that hangs.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool started() const { return !address_.isEmpty(); }
    // A connection of its own, as another program on the bus would have; name tells them apart.
    QDBusConnection connect(const QString& name);
    void freeze();
    void thaw();

private:
    QTemporaryDir directory_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

// Until the program's connection has taken in all that service sent before now: the service pings
// the program, and its ping leaves after what it sent before, the program's answer after that.
void waitUntilSeen(const QDBusConnection& program, QDBusConnection service);
