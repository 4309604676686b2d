#include "desktop/application_service.h"

#include "desktop/application_id.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <utility>

namespace varnock {

namespace {

const QString kName = applicationId();
const QString kPath = applicationObjectPath();
const QString kInterface = QStringLiteral("org.freedesktop.Application");
// Platform data is a startup id, an activation token and little else; more is refused unread.
constexpr qsizetype kMostPlatformEntries = 8;
constexpr qsizetype kLongestPlatformText = 4096;
// Memory freed after a burst of calls goes back once the calls have stopped for this long.
constexpr auto kQuietBeforeTrim = std::chrono::seconds(1);
// How long a second start waits before it says that it is waiting for the running board.
constexpr int kMomentMs = 1500;
constexpr uint kDoNotQueue = 4;
constexpr uint kPrimaryOwner = 1;
constexpr uint kExists = 3;

QDBusMessage busCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}

qsizetype textLength(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString: return value.toString().size();
    case QMetaType::QByteArray: return value.toByteArray().size();
    case QMetaType::QStringList: return value.toStringList().join(QString()).size();
    default: return 0;
    }
}

}  // namespace

ApplicationService::ApplicationService(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
{
    trim_.setSingleShot(true);
    trim_.setInterval(kQuietBeforeTrim);
    connect(&trim_, &QTimer::timeout, this, [] { malloc_trim(0); });
}

bool ApplicationService::acceptable(const QVariantMap& platformData)
{
    // glibc keeps what a burst of calls freed, big messages above all, for allocations to come.
    trim_.start();
    bool fits = platformData.size() <= kMostPlatformEntries;
    for (auto entry = platformData.cbegin(); fits && entry != platformData.cend(); ++entry) {
        fits = entry.key().size() <= kLongestPlatformText && textLength(entry.value()) <= kLongestPlatformText;
    }
    if (!fits) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("Varnock takes at most %1 entries of platform data, each at most %2 characters")
                           .arg(kMostPlatformEntries)
                           .arg(kLongestPlatformText));
    }
    return fits;
}

void ApplicationService::askForName()
{
    // The interface is there before the name, so that a second start never finds the name without it.
    if (nameRequest_ || !bus_.isConnected() ||
        !bus_.registerObject(kPath, this, QDBusConnection::ExportScriptableSlots)) {
        return;
    }
    QDBusMessage request = busCall(QStringLiteral("RequestName"));
    request << kName << kDoNotQueue;
    nameRequest_ = bus_.asyncCall(request);
}

ApplicationService::Claim ApplicationService::claimName()
{
    askForName();
    if (!nameRequest_) {
        return Claim::NoBus;
    }
    // A bus that gives no answer within its own timeout is taken for no bus: the program starts on
    // its own.
    nameRequest_->waitForFinished();
    const QDBusMessage reply = std::exchange(nameRequest_, std::nullopt)->reply();
    const uint answer = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                            ? reply.arguments().constFirst().toUInt()
                            : 0;
    if (answer == kPrimaryOwner) {
        return Claim::Owned;
    }
    bus_.unregisterObject(kPath);
    return answer == kExists ? Claim::HeldByAnother : Claim::NoBus;
}

QVariantMap ApplicationService::launchPlatformData()
{
    // Only what the running board takes: a launcher's ids are far shorter than that.
    QVariantMap platformData;
    if (const QString id = qEnvironmentVariable("DESKTOP_STARTUP_ID");
        !id.isEmpty() && id.size() <= kLongestPlatformText) {
        platformData.insert(QStringLiteral("desktop-startup-id"), id);
    }
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
        !token.isEmpty() && token.size() <= kLongestPlatformText) {
        platformData.insert(QStringLiteral("activation-token"), token);
    }
    return platformData;
}

bool ApplicationService::activateRunningBoard(const QVariantMap& platformData)
{
    QDBusMessage activate = QDBusMessage::createMethodCall(kName, kPath, kInterface, QStringLiteral("Activate"));
    activate << platformData;
    // Waited for as long as the bus waits for any answer: a board that is busy or stopped for a while
    // comes forward when it is back, and a second board beside it would stay for good.
    QDBusPendingCallWatcher activated(bus_.asyncCall(activate));
    QDBusMessage pid = busCall(QStringLiteral("GetConnectionUnixProcessID"));
    pid << kName;
    QDBusPendingCallWatcher owner(bus_.asyncCall(pid));
    const auto process = [&owner] {
        const QDBusPendingReply<uint> reply = owner;
        return reply.isValid() ? QStringLiteral("process %1").arg(reply.value()) : QStringLiteral("process unknown");
    };

    QEventLoop loop;
    QObject::connect(&activated, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    QTimer moment;
    moment.setSingleShot(true);
    QObject::connect(&moment, &QTimer::timeout, &loop, [&] {
        owner.waitForFinished();  // the bus itself answers this at once
        std::fprintf(stderr, "varnock: Varnock is running already (%s) and has not answered yet; waiting for it\n",
                     qPrintable(process()));
    });
    moment.start(kMomentMs);
    loop.exec();
    if (activated.isError()) {
        owner.waitForFinished();
        std::fprintf(stderr,
                     "varnock: Varnock is running already (%s) but did not answer (%s); not opening a second board\n",
                     qPrintable(process()), qPrintable(activated.error().name()));
        return false;
    }
    return true;
}

void ApplicationService::Activate(const QVariantMap& platformData)
{
    if (acceptable(platformData)) {
        requestActivation(platformData);
    }
}

void ApplicationService::Open(const QStringList& /*uris*/, const QVariantMap& platformData)
{
    // The board opens no documents; being asked to is being asked to come forward.
    if (acceptable(platformData)) {
        requestActivation(platformData);
    }
}

void ApplicationService::requestActivation(const QVariantMap& platformData)
{
    emit activationRequested(platformData.value(QStringLiteral("activation-token")).toString(),
                             platformData.value(QStringLiteral("desktop-startup-id")).toString());
}

void ApplicationService::ActivateAction(const QString& actionName, const QVariantList& /*parameter*/,
                                        const QVariantMap& /*platformData*/)
{
    trim_.start();
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("Varnock has no action \"%1\"").arg(actionName));
}

}  // namespace varnock
