#pragma once

// The alarm as a desktop notification (org.freedesktop.Notifications on the session bus), beside the
// alarm dialog: it reaches a user whose desktop keeps the dialog behind other windows or away from the
// screen. Every call is asynchronous, so a missing or hung notification service never holds up the
// windows or the sound; what is asked while a call is on its way is sent once that call has answered.

#include "board/event_board.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class QDBusPendingCallWatcher;

namespace varnock {

class AlarmNotification : public QObject {
    Q_OBJECT
public:
    explicit AlarmNotification(QDBusConnection bus, QObject* parent = nullptr);

    // Shows the notice as the notification, replacing the one shown before (a later expiry).
    void show(const AlarmNotice& notice);
    // Takes the notification away: the alarm was answered.
    void withdraw();

signals:
    void acknowledgeInvoked();
    void cancelInvoked();
    // The notification itself was clicked; the token, if the service gave one, lets the windows be
    // activated on Wayland.
    void defaultInvoked(const QString& activationToken);

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onActivationToken(uint id, const QString& token);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Content {
        QString summary;
        QString body;
    };

    void send();
    void onCapabilitiesAnswered(QDBusPendingCallWatcher* call);
    void onNotifyAnswered(QDBusPendingCallWatcher* call);

    QDBusConnection bus_;
    std::optional<Content> wanted_;  // nothing: no notification should be on screen
    std::uint64_t wantedVersion_ = 0;
    std::uint64_t sentVersion_ = 0;
    bool callOnItsWay_ = false;
    std::optional<bool> bodyMarkup_;  // whether the service reads markup in the body; unknown at first
    uint id_ = 0;                     // the service's id of the notification on screen, 0 for none
    QString activationToken_;
};

}  // namespace varnock
