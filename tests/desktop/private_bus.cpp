/*
 * Runs a dbus-daemon as a child process for as long as the object lives and hands out named
 * connections to the address that the daemon prints on its first line.
 */
#include "private_bus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTest>

#include <csignal>

PrivateBus::PrivateBus()
{
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                   QStringLiteral("--address=unix:path=") + directory_.filePath(QStringLiteral("bus"))});
    // Waits up to ten seconds for the address line; without it address_ stays empty and started()
    // returns false.
    if (daemon_.waitForStarted() && daemon_.waitForReadyRead(10000)) {
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
}

PrivateBus::~PrivateBus()
{
    // Qt holds a named connection until it is disconnected by name, so these go before the daemon
    // does.
    for (const QString& name : std::as_const(names_)) {
        QDBusConnection::disconnectFromBus(name);
    }
    thaw();
    daemon_.kill();
    daemon_.waitForFinished();
}

QDBusConnection PrivateBus::connect(const QString& name)
{
    names_.append(name);
    return QDBusConnection::connectToBus(address_, name);
}

void PrivateBus::freeze()
{
    ::kill(static_cast<pid_t>(daemon_.processId()), SIGSTOP);
}

void PrivateBus::thaw()
{
    ::kill(static_cast<pid_t>(daemon_.processId()), SIGCONT);
}

void waitUntilSeen(const QDBusConnection& program, QDBusConnection service)
{
    const QDBusPendingCall ping = service.asyncCall(
        QDBusMessage::createMethodCall(program.baseService(), QStringLiteral("/"),
                                       QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
    // On a timeout QTRY_VERIFY marks the test failed and returns from here, before the events
    // below are processed.
    QTRY_VERIFY(ping.isFinished());
    QCoreApplication::processEvents();  // the signals before it, handed to the main thread
}
