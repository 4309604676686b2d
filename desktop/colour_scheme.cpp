#include "desktop/colour_scheme.h"

#include "desktop/desktop_portal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <limits>
#include <utility>

namespace varnock {

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// A portal that answers late is still followed.
constexpr int kNoTimeout = std::numeric_limits<int>::max();

// The portal's values: 0 no preference, 1 prefer dark, 2 prefer light; older portals wrap the value
// in a variant of its own.
ColourScheme::Preference preferenceOf(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    if (value.metaType() != QMetaType::fromType<uint>()) {
        return ColourScheme::Preference::None;
    }
    switch (value.toUInt()) {
    case 1: return ColourScheme::Preference::Dark;
    case 2: return ColourScheme::Preference::Light;
    default: return ColourScheme::Preference::None;
    }
}

}  // namespace

ColourScheme::ColourScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
{
    if (!bus_.isConnected()) {
        return;
    }
    // Subscribed without naming the sender: for a well-known name Qt would ask the bus for its owner
    // and wait for the answer. Subscribed before asking, so that no change falls between the two.
    // D-Bus signals are connected by signature; there is no typed form. The bus finds the slot's
    // argument types by name, and the name of QDBusVariant is known only once it is registered.
    qRegisterMetaType<QDBusVariant>();
    bus_.connect(QString(), kPortalPath, kInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kInterface, QStringLiteral("Read"));
    read << kGroup << kKey;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(read, kNoTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &ColourScheme::onReadAnswered);
}

void ColourScheme::onReadAnswered(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (!changeSeen_ && reply.isValid()) {
        take(reply.argumentAt(0));
    }
}

void ColourScheme::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == kGroup && key == kKey) {
        changeSeen_ = true;
        take(value.variant());
    }
}

void ColourScheme::take(const QVariant& value)
{
    const Preference preference = preferenceOf(value);
    if (preference != preference_) {
        preference_ = preference;
        emit preferenceChanged();
    }
}

}  // namespace varnock
