#include "desktop/application_service.h"

#include <QDBusError>
#include <QDBusMessage>

namespace varnock {

namespace {

const QString kName = QStringLiteral("io.github.varnock.Varnock");
const QString kPath = QStringLiteral("/io/github/varnock/Varnock");
const QString kInterface = QStringLiteral("org.freedesktop.Application");
// A bus that does not answer within this is taken for no bus: the program starts on its own.
constexpr int kBusTimeoutMs = 2000;
constexpr uint kDoNotQueue = 4;
constexpr uint kPrimaryOwner = 1;
constexpr uint kExists = 3;

}  // namespace

ApplicationService::ApplicationService(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
{}

ApplicationService::Claim ApplicationService::claimName()
{
    if (!bus_.isConnected()) {
        return Claim::NoBus;
    }
    // The interface is there before the name, so that a second start never finds the name without it.
    if (!bus_.registerObject(kPath, this, QDBusConnection::ExportScriptableSlots)) {
        return Claim::NoBus;
    }
    QDBusMessage request =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    request << kName << kDoNotQueue;
    const QDBusMessage reply = bus_.call(request, QDBus::Block, kBusTimeoutMs);
    const uint answer = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                            ? reply.arguments().constFirst().toUInt()
                            : 0;
    if (answer == kPrimaryOwner) {
        return Claim::Owned;
    }
    bus_.unregisterObject(kPath);
    return answer == kExists ? Claim::HeldByAnother : Claim::NoBus;
}

bool ApplicationService::activateRunningBoard()
{
    QVariantMap platformData;
    if (const QString id = qEnvironmentVariable("DESKTOP_STARTUP_ID"); !id.isEmpty()) {
        platformData.insert(QStringLiteral("desktop-startup-id"), id);
    }
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !token.isEmpty()) {
        platformData.insert(QStringLiteral("activation-token"), token);
    }
    QDBusMessage activate = QDBusMessage::createMethodCall(kName, kPath, kInterface, QStringLiteral("Activate"));
    activate << platformData;
    return bus_.call(activate, QDBus::Block, kBusTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void ApplicationService::Activate(const QVariantMap& platformData)
{
    emit activationRequested(platformData.value(QStringLiteral("activation-token")).toString());
}

void ApplicationService::Open(const QStringList& /*uris*/, const QVariantMap& platformData)
{
    // The board opens no documents; being asked to is being asked to come forward.
    Activate(platformData);
}

void ApplicationService::ActivateAction(const QString& actionName, const QVariantList& /*parameter*/,
                                        const QVariantMap& /*platformData*/)
{
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("Varnock has no action \"%1\"").arg(actionName));
}

}  // namespace varnock
