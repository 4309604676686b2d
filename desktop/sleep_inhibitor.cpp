/*
 * Drives a single sleep request towards the reason last given. keepAwake only records that reason;
 * update compares it with the one last asked for, then releases, asks or does nothing. The portal
 * is asked first and logind when the portal fails, and the answers lead back to update, which
 * picks up a reason that changed meanwhile. While busy_ is set update leaves everything as it is,
 * so no queue of reasons is needed. The members are touched on the object's own thread; the thread
 * that opens the system bus works on copies and a shared slot.
 */
#include "desktop/sleep_inhibitor.h"

#include "desktop/desktop_portal.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QThread>
#include <QVariantMap>

#include <memory>
#include <utility>

namespace varnock {

namespace {

const QString kPortalInterface = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint kSuspend = 4;  // the portal's flags: 1 logout, 2 user switch, 4 suspend, 8 idle

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindInterface = QStringLiteral("org.freedesktop.login1.Manager");

// Where the portal puts a request: known before its answer, so that one it grants after the call
// timed out can still be closed.
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    // The unique name ":1.42" loses its colon and becomes "1_42", so the token varnock3 gives a
    // path ending in /request/1_42/varnock3.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

void closeRequest(const QDBusConnection& bus, const QString& path)
{
    QDBusMessage close =
        QDBusMessage::createMethodCall(kPortalService, path, kRequestInterface, QStringLiteral("Close"));
    // A portal that is no longer running holds no request, so none is started just to be told to
    // close one.
    close.setAutoStartService(false);
    bus.send(close);
}

}  // namespace

SleepInhibitor::SleepInhibitor(QDBusConnection sessionBus, std::function<QDBusConnection()> openSystemBus,
                               QObject* parent)
    : QObject(parent)
    , sessionBus_(std::move(sessionBus))
    , openSystemBus_(std::move(openSystemBus))
{}

SleepInhibitor::~SleepInhibitor()
{
    release();
}

void SleepInhibitor::keepAwake(const QString& reason)
{
    wanted_ = reason;
    update();
}

void SleepInhibitor::update()
{
    if (busy_) {
        return;  // the answer comes back here
    }
    // With "A" held and "B" wanted, release empties asked_ and the handles, and the last branch
    // below asks for "B" in the same pass.
    if (held() && asked_ != wanted_) {
        release();
    }
    if (wanted_.isEmpty()) {
        asked_.clear();  // the same reason later is asked afresh, even after a refusal
    } else if (!held() && asked_ != wanted_) {
        // Stays set after a refusal: asked_ then equals wanted_, so update does not ask for the
        // same reason in a loop.
        asked_ = wanted_;
        askPortal();
    }
}

void SleepInhibitor::askPortal()
{
    if (!sessionBus_.isConnected()) {
        askLogind();
        return;
    }
    const QString token = QStringLiteral("varnock%1").arg(++tokens_);
    QDBusMessage inhibit =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInterface, QStringLiteral("Inhibit"));
    const QVariantMap options{{QStringLiteral("reason"), asked_}, {QStringLiteral("handle_token"), token}};
    inhibit << QString() << kSuspend << options;
    busy_ = true;
    auto* watcher = new QDBusPendingCallWatcher(sessionBus_.asyncCall(inhibit), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, token](QDBusPendingCallWatcher* call) { onPortalAnswered(call, token); });
}

void SleepInhibitor::onPortalAnswered(QDBusPendingCallWatcher* call, const QString& token)
{
    call->deleteLater();
    busy_ = false;
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isValid()) {
        portalRequest_ = reply.value().path();
        update();
        return;
    }
    if (reply.error().type() == QDBusError::NoReply) {
        closeRequest(sessionBus_, requestPath(sessionBus_, token));
    }
    // The failure counts only for the reason that was asked: one that changed meanwhile starts
    // again at the portal, and an empty one just clears asked_.
    if (asked_ == wanted_) {
        askLogind();
    } else {
        update();
    }
}

void SleepInhibitor::askLogind()
{
    if (!systemBus_) {
        busy_ = true;
        // The thread fills this slot and the finished handler reads it on the object's thread.
        // Both lambdas share ownership, so the slot outlasts the inhibitor if that goes first.
        auto opened = std::make_shared<std::optional<QDBusConnection>>();
        QThread* opener = QThread::create([open = openSystemBus_, opened] { *opened = open(); });
        connect(opener, &QThread::finished, this, [this, opened] {
            systemBus_ = **opened;
            busy_ = false;
            if (asked_ == wanted_) {
                askLogind();
            } else {
                update();
            }
        });
        connect(opener, &QThread::finished, opener, &QObject::deleteLater);
        opener->start();
        return;
    }
    // An unconnected bus counts as a refusal: asked_ equals wanted_ here, so update asks nothing
    // and does not come back. The bus is kept and not opened again.
    if (!systemBus_->isConnected()) {
        update();
        return;
    }
    QDBusMessage inhibit =
        QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindInterface, QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("idle") << QStringLiteral("Varnock") << asked_ << QStringLiteral("block");
    busy_ = true;
    auto* watcher = new QDBusPendingCallWatcher(systemBus_->asyncCall(inhibit), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &SleepInhibitor::onLogindAnswered);
}

void SleepInhibitor::onLogindAnswered(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    busy_ = false;
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
    if (reply.isValid()) {
        logindLock_ = reply.value();
    }
    update();
}

void SleepInhibitor::release()
{
    if (!portalRequest_.isEmpty()) {
        closeRequest(sessionBus_, std::exchange(portalRequest_, {}));
    }
    // The lock lasts while any copy of its descriptor is open: the answer's goes with the watcher.
    logindLock_ = QDBusUnixFileDescriptor();
    asked_.clear();
}

}  // namespace varnock
