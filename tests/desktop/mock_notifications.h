#pragma once

// A notification service for the tests, on a connection of its own: it records what it is sent,
// gives ids from 1 as a freshly started service does, can hold its answers back, and sends the
// signals a service sends when the user acts on a notification.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

class MockNotifications : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    MockNotifications(QDBusConnection bus, QStringList capabilities);

    // Takes org.freedesktop.Notifications, or gives it up while the connection stays.
    bool own();
    void release();
    QString connectionName() const { return bus_.name(); }

    // Every call received, one a line: "Notify replaces=0 summary='…' body='…'", "CloseNotification 1",
    // "GetCapabilities".
    const QStringList& calls() const { return calls_; }
    // While held, GetCapabilities or Notify is not answered; answerHeld() answers what was held.
    bool holdCapabilities = false;
    bool holdNotify = false;
    void answerHeld();
    // As the user's choice of the action key on notification id.
    void invoke(uint id, const QString& key);
    // As the service closing notification id for the reason given (1 expired, 2 dismissed by the
    // user, 3 closed by a call).
    void close(uint id, uint reason);
    // The actions and hints of the last Notify received.
    const QStringList& lastActions() const { return lastActions_; }
    const QVariantMap& lastHints() const { return lastHints_; }

public slots:
    QStringList GetCapabilities();
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout);
    void CloseNotification(uint id);

private:
    QDBusConnection bus_;
    QStringList capabilities_;
    QStringList calls_;
    QStringList lastActions_;
    QVariantMap lastHints_;
    uint lastId_ = 0;
    std::vector<std::pair<QDBusMessage, QVariant>> held_;
};
