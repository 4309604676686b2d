/*
 * Plays the D-Bus notification service: slots called over the bus record the call and either
 * answer at once or park the message with its result. answerHeld later sends the parked results,
 * while invoke and close send signals without checking that the id was ever issued.
 */
#include "mock_notifications.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

}  // namespace

MockNotifications::MockNotifications(QDBusConnection bus, QStringList capabilities)
    : bus_(std::move(bus))
    , capabilities_(std::move(capabilities))
{
    // The object is exported before own() takes the name, so a caller that finds the name also
    // finds the slots.
    bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots);
}

bool MockNotifications::own()
{
    return bus_.registerService(kService);
}

void MockNotifications::release()
{
    bus_.unregisterService(kService);
}

void MockNotifications::answerHeld()
{
    for (auto& [call, value] : std::exchange(held_, {})) {
        bus_.send(call.createReply(value));
    }
}

void MockNotifications::invoke(uint id, const QString& key)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
    signal << id << key;
    bus_.send(signal);
}

void MockNotifications::close(uint id, uint reason)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("NotificationClosed"));
    signal << id << reason;
    bus_.send(signal);
}

QStringList MockNotifications::GetCapabilities()
{
    calls_.append(QStringLiteral("GetCapabilities"));
    if (holdCapabilities) {
        // Makes Qt drop the return value below; the stored message is what the later reply is
        // built from.
        setDelayedReply(true);
        held_.emplace_back(message(), QVariant(capabilities_));
    }
    return capabilities_;
}

uint MockNotifications::Notify(const QString& /*app*/, uint replaces, const QString& /*icon*/, const QString& summary,
                               const QString& body, const QStringList& actions, const QVariantMap& hints,
                               int /*timeout*/)
{
    lastActions_ = actions;
    lastHints_ = hints;
    calls_.append(QStringLiteral("Notify replaces=%1 summary='%2' body='%3'").arg(replaces).arg(summary, body));
    // A replacement keeps its id and leaves the counter alone: after ids 1 and 2, replaces=1
    // returns 1 and the next new notification gets 3.
    const uint id = replaces != 0 ? replaces : ++lastId_;
    if (holdNotify) {
        setDelayedReply(true);
        held_.emplace_back(message(), QVariant::fromValue(id));
    }
    return id;
}

void MockNotifications::CloseNotification(uint id)
{
    calls_.append(QStringLiteral("CloseNotification %1").arg(id));
}
