#pragma once

// The alarm as a desktop notification (org.freedesktop.Notifications on the session bus), beside the
// alarm dialog: it reaches a user whose desktop keeps the dialog behind other windows or away from the
// screen. Nothing here waits on the bus: the signals are subscribed without a round trip, every call
// is asynchronous and may be answered however late, and what is asked while a call is on its way is
// sent once that call has answered. Made at start-up, so that the service's capabilities are known by
// the first alarm. It asks to stay after an action, and while the alarm rings one that the service
// closes all the same, except when the user dismissed it, is posted again (a close that comes with
// Show is the service's, whatever reason it gives).
//
// A notification id means something only to the service that issued it. A service that is replaced
// or restarted gives its ids out afresh, so the ids of the old one are forgotten when the name changes
// owner, the ringing alarm is posted again to the new one, and the service's signals are taken only
// from the connection that issued the id.

#include "board/event_board.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class QDBusMessage;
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
    void onActionInvoked(uint id, const QString& action, const QDBusMessage& message);
    void onActivationToken(uint id, const QString& token, const QDBusMessage& message);
    void onNotificationClosed(uint id, uint reason, const QDBusMessage& message);
    void onOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    struct Content {
        QString summary;
        QString body;
    };
    enum class Markup { Unknown, Read, Plain };

    void askCapabilities();
    void send();
    void onOwnerAnswered(QDBusPendingCallWatcher* call);
    void onCapabilitiesAnswered(QDBusPendingCallWatcher* call, std::uint64_t owners);
    void onNotifyAnswered(QDBusPendingCallWatcher* call, std::uint64_t serial);
    bool fromIssuer(uint id, const QDBusMessage& message) const;
    QString bodyFor(const QString& text) const;

    QDBusConnection bus_;
    std::optional<Content> wanted_;  // nothing: no notification should be on screen
    std::uint64_t wantedVersion_ = 0;
    std::uint64_t sentVersion_ = 0;
    QString sentBody_;              // the body of the notification on screen, as sent
    std::uint64_t callSerial_ = 0;  // the Notify on its way, if callOnItsWay_; later answers are stale
    QString callTarget_;            // the owner it went to, empty if the name had none
    bool callOnItsWay_ = false;
    Markup markup_ = Markup::Unknown;  // whether the service reads markup in the body
    std::uint64_t owners_ = 0;         // owner changes seen, so that a late answer of an old owner is known
    QString owner_;                    // the unique name that owns the service name now, empty for none
    uint id_ = 0;                      // the id of the notification on screen, 0 for none
    QString issuer_;                   // the unique name that issued id_
    QString activationToken_;
    QElapsedTimer showInvoked_;  // since the last Show, until the next close
};

}  // namespace varnock
