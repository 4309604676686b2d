#include "desktop/alarm_notification.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace varnock {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kAppId = QStringLiteral("io.github.varnock.Varnock");
constexpr unsigned char kCriticalUrgency = 2;
constexpr int kNeverExpires = 0;  // the alarm stays until it is answered

QDBusMessage call(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

}  // namespace

AlarmNotification::AlarmNotification(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
{
    if (!bus_.isConnected()) {
        return;
    }
    // D-Bus signals are connected by signature; there is no typed form.
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                 SLOT(onActivationToken(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(onNotificationClosed(uint, uint)));
}

void AlarmNotification::show(const AlarmNotice& notice)
{
    wanted_ = Content{QString::fromStdString(notice.headline), QString::fromStdString(notice.details)};
    ++wantedVersion_;
    send();
}

void AlarmNotification::withdraw()
{
    if (!wanted_) {
        return;
    }
    wanted_.reset();
    ++wantedVersion_;
    send();
}

void AlarmNotification::send()
{
    if (!bus_.isConnected() || callOnItsWay_ || sentVersion_ == wantedVersion_) {
        return;
    }
    if (!bodyMarkup_) {
        // Asked once, before the first notification: whether the body is read as markup decides
        // whether the details must be escaped.
        callOnItsWay_ = true;
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call(QStringLiteral("GetCapabilities"))), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, &AlarmNotification::onCapabilitiesAnswered);
        return;
    }
    if (!wanted_) {
        sentVersion_ = wantedVersion_;
        if (id_ != 0) {
            QDBusMessage close = call(QStringLiteral("CloseNotification"));
            close << id_;
            bus_.asyncCall(close);
            id_ = 0;
        }
        return;
    }
    // The summary is plain text to every notification service; the body may be read as markup.
    const QString body = *bodyMarkup_ ? wanted_->body.toHtmlEscaped() : wanted_->body;
    const QStringList actions{QStringLiteral("default"),     QStringLiteral("Show"),   QStringLiteral("acknowledge"),
                              QStringLiteral("Acknowledge"), QStringLiteral("cancel"), QStringLiteral("Cancel")};
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(kCriticalUrgency));
    hints.insert(QStringLiteral("desktop-entry"), kAppId);
    hints.insert(QStringLiteral("suppress-sound"), true);  // the program rings itself
    QDBusMessage notify = call(QStringLiteral("Notify"));
    notify << QStringLiteral("Varnock") << id_ << kAppId << wanted_->summary << body << actions << hints
           << kNeverExpires;
    sentVersion_ = wantedVersion_;
    callOnItsWay_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &AlarmNotification::onNotifyAnswered);
}

void AlarmNotification::onCapabilitiesAnswered(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    const QDBusPendingReply<QStringList> reply = *call;
    bodyMarkup_ = reply.isValid() && reply.value().contains(QStringLiteral("body-markup"));
    callOnItsWay_ = false;
    send();
}

void AlarmNotification::onNotifyAnswered(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    const QDBusPendingReply<uint> reply = *call;
    // Without an answer there is nothing to replace or withdraw later.
    id_ = reply.isValid() ? reply.value() : 0;
    callOnItsWay_ = false;
    send();
}

void AlarmNotification::onActivationToken(uint id, const QString& token)
{
    if (id != 0 && id == id_) {
        activationToken_ = token;
    }
}

void AlarmNotification::onActionInvoked(uint id, const QString& action)
{
    if (id == 0 || id != id_ || !wanted_) {
        return;
    }
    const QString token = std::exchange(activationToken_, QString());
    if (action == QLatin1String("acknowledge")) {
        emit acknowledgeInvoked();
    } else if (action == QLatin1String("cancel")) {
        emit cancelInvoked();
    } else if (action == QLatin1String("default")) {
        emit defaultInvoked(token);
    }
}

void AlarmNotification::onNotificationClosed(uint id, uint /*reason*/)
{
    // Dismissed or gone: the next expiry makes a new one.
    if (id != 0 && id == id_) {
        id_ = 0;
    }
}

}  // namespace varnock
