#include "desktop/alarm_notification.h"

#include "desktop/application_id.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QStringList>
#include <QVariantMap>

#include <limits>
#include <utility>

namespace varnock {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kAppId = applicationId();
constexpr unsigned char kCriticalUrgency = 2;
constexpr int kNeverExpires = 0;         // the alarm stays until it is answered
constexpr uint kDismissedByTheUser = 2;  // a reason for NotificationClosed
// xfce4-notifyd keeps nothing after an action and gives that close as the user's dismissal: a close
// this soon after Show is the service's.
constexpr qint64 kCloseWithShowMs = 1000;
// A slow service's answer still counts: dropped, it would leave a notification that nothing withdraws.
constexpr int kNoTimeout = std::numeric_limits<int>::max();

QDBusMessage request(const QString& destination, const QString& method)
{
    return QDBusMessage::createMethodCall(destination, kPath, kInterface, method);
}

}  // namespace

AlarmNotification::AlarmNotification(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
{
    if (!bus_.isConnected()) {
        return;
    }
    // Subscribed without naming the sender: for a sender's well-known name Qt would ask the bus for
    // its owner and wait for the answer. fromIssuer() checks the sender instead.
    // D-Bus signals are connected by signature; there is no typed form.
    bus_.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString, QDBusMessage)));
    bus_.connect(QString(), kPath, kInterface, QStringLiteral("ActivationToken"), this,
                 SLOT(onActivationToken(uint, QString, QDBusMessage)));
    bus_.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(onNotificationClosed(uint, uint, QDBusMessage)));
    auto* owners = new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owners, &QDBusServiceWatcher::serviceOwnerChanged, this, &AlarmNotification::onOwnerChanged);

    // Asked after subscribing, so that a change of owner after the answer is seen as a signal.
    QDBusMessage owner =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    owner << kService;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(owner, kNoTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &AlarmNotification::onOwnerAnswered);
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

void AlarmNotification::askCapabilities()
{
    // Asked of the owner there is: a service that is started on demand is started by the first
    // notification, not by the program's start.
    QDBusMessage capabilities = request(kService, QStringLiteral("GetCapabilities"));
    capabilities.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(capabilities, kNoTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, owners = owners_](QDBusPendingCallWatcher* answered) { onCapabilitiesAnswered(answered, owners); });
}

QString AlarmNotification::bodyFor(const QString& text) const
{
    switch (markup_) {
    case Markup::Read: return text.toHtmlEscaped();
    case Markup::Plain: return text;
    case Markup::Unknown: break;
    }
    // Until the service has said, the characters that markup reads are sent as look-alikes, which
    // read the same whether or not the body is markup; the exact text follows once it has said.
    QString neutral = text;
    neutral
        .replace(QLatin1Char('&'), QChar(0xFF06))   // FULLWIDTH AMPERSAND
        .replace(QLatin1Char('<'), QChar(0x02C2))   // MODIFIER LETTER LEFT ARROWHEAD
        .replace(QLatin1Char('>'), QChar(0x02C3));  // MODIFIER LETTER RIGHT ARROWHEAD
    return neutral;
}

void AlarmNotification::send()
{
    if (!bus_.isConnected() || callOnItsWay_) {
        return;
    }
    const QString body = wanted_ ? bodyFor(wanted_->body) : QString();
    // A notification on screen whose body was sent before the service said whether it reads markup
    // is sent again once it has.
    if (sentVersion_ == wantedVersion_ && !(wanted_ && id_ != 0 && body != sentBody_)) {
        return;
    }
    sentVersion_ = wantedVersion_;
    if (!wanted_) {
        if (id_ != 0) {
            // To the connection that issued the id: the name may have another owner by now.
            QDBusMessage close = request(issuer_, QStringLiteral("CloseNotification"));
            close << id_;
            bus_.asyncCall(close, kNoTimeout);
            id_ = 0;
        }
        return;
    }
    const QStringList actions{QStringLiteral("default"),     QStringLiteral("Show"),   QStringLiteral("acknowledge"),
                              QStringLiteral("Acknowledge"), QStringLiteral("cancel"), QStringLiteral("Cancel")};
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(kCriticalUrgency));
    hints.insert(QStringLiteral("desktop-entry"), kAppId);
    hints.insert(QStringLiteral("suppress-sound"), true);  // the program rings itself
    // Kept after an action: a click on the banner (Show) would otherwise take Acknowledge and Cancel
    // away while the alarm rings on.
    hints.insert(QStringLiteral("resident"), true);
    // A replacement goes to the issuer of the id it replaces; a new notification to whoever owns the
    // name, which starts a service that is started on demand.
    QDBusMessage notify = request(id_ != 0 ? issuer_ : kService, QStringLiteral("Notify"));
    // The summary is plain text to every notification service; the body may be read as markup.
    notify << QStringLiteral("Varnock") << id_ << kAppId << wanted_->summary << body << actions << hints
           << kNeverExpires;
    sentBody_ = body;
    callOnItsWay_ = true;
    callTarget_ = id_ != 0 ? issuer_ : owner_;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notify, kNoTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, serial = ++callSerial_](QDBusPendingCallWatcher* answered) { onNotifyAnswered(answered, serial); });
}

void AlarmNotification::onOwnerAnswered(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    const QDBusPendingReply<QString> reply = *call;
    // A change of owner seen meanwhile is newer than this answer.
    if (owners_ == 0 && reply.isValid()) {
        owner_ = reply.value();
        askCapabilities();
    }
}

void AlarmNotification::onCapabilitiesAnswered(QDBusPendingCallWatcher* call, std::uint64_t owners)
{
    call->deleteLater();
    const QDBusPendingReply<QStringList> reply = *call;
    if (owners != owners_ || !reply.isValid()) {
        return;  // an old owner's answer, or none: the next owner is asked
    }
    markup_ = reply.value().contains(QStringLiteral("body-markup")) ? Markup::Read : Markup::Plain;
    send();
}

void AlarmNotification::onNotifyAnswered(QDBusPendingCallWatcher* call, std::uint64_t serial)
{
    call->deleteLater();
    const QDBusPendingReply<uint> reply = *call;
    const QString sender = reply.reply().service();
    if (serial != callSerial_) {
        // Shown by a service that has lost the name since: nothing of it reaches the program any
        // more, so it is taken away there; the new owner has been sent the alarm afresh.
        if (reply.isValid() && reply.value() != 0) {
            QDBusMessage close = request(sender, QStringLiteral("CloseNotification"));
            close << reply.value();
            bus_.asyncCall(close, kNoTimeout);
        }
        return;
    }
    // Without an answer there is nothing to replace or withdraw later.
    id_ = reply.isValid() ? reply.value() : 0;
    issuer_ = sender;
    callOnItsWay_ = false;
    send();
}

void AlarmNotification::onOwnerChanged(const QString& /*name*/, const QString& /*oldOwner*/, const QString& newOwner)
{
    ++owners_;
    owner_ = newOwner;
    markup_ = Markup::Unknown;
    // The ids are the old owner's: an alarm shown there is posted again, to the new owner.
    if (id_ != 0 && issuer_ != newOwner) {
        id_ = 0;
        activationToken_.clear();
        if (wanted_) {
            ++wantedVersion_;
        }
    }
    // A call on its way to a service that has gone is not waited for; a call that started the
    // service, sent while the name had no owner, is answered by the new owner.
    if (callOnItsWay_ && !callTarget_.isEmpty() && callTarget_ != newOwner) {
        callOnItsWay_ = false;
        ++callSerial_;
        if (wanted_) {
            ++wantedVersion_;
        }
    }
    if (!newOwner.isEmpty()) {
        askCapabilities();
        send();
    }
}

bool AlarmNotification::fromIssuer(uint id, const QDBusMessage& message) const
{
    return id != 0 && id == id_ && message.service() == issuer_;
}

void AlarmNotification::onActivationToken(uint id, const QString& token, const QDBusMessage& message)
{
    if (fromIssuer(id, message)) {
        activationToken_ = token;
    }
}

void AlarmNotification::onActionInvoked(uint id, const QString& action, const QDBusMessage& message)
{
    if (!fromIssuer(id, message) || !wanted_) {
        return;
    }
    const QString token = std::exchange(activationToken_, QString());
    if (action == QLatin1String("acknowledge")) {
        emit acknowledgeInvoked();
    } else if (action == QLatin1String("cancel")) {
        emit cancelInvoked();
    } else if (action == QLatin1String("default")) {
        showInvoked_.start();
        emit defaultInvoked(token);
    }
}

void AlarmNotification::onNotificationClosed(uint id, uint reason, const QDBusMessage& message)
{
    if (!fromIssuer(id, message)) {
        return;
    }
    id_ = 0;
    activationToken_.clear();
    const bool closedWithShow = showInvoked_.isValid() && !showInvoked_.hasExpired(kCloseWithShowMs);
    showInvoked_.invalidate();
    // Dismissed, it stays away until the next expiry. Closed otherwise while the alarm rings (after
    // Show, by a service that keeps nothing after an action, or expired), it is posted again, so that
    // Acknowledge and Cancel stay on the desktop.
    if (wanted_ && (reason != kDismissedByTheUser || closedWithShow)) {
        ++wantedVersion_;
        send();
    }
}

}  // namespace varnock
