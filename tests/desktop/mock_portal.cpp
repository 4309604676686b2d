/*
 * Stands in for the desktop portal's settings service with one setting to read, the colour scheme.
 * Read answers with the current value, at once or when answerHeld is called, while change signals
 * any setting it is given but stores only the colour scheme.
 */
#include "mock_portal.h"

#include <utility>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

}  // namespace

MockPortal::MockPortal(QDBusConnection bus)
    : bus_(std::move(bus))
{
    bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots);
}

bool MockPortal::own()
{
    return bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
}

void MockPortal::answerHeld()
{
    for (auto& [call, value] : std::exchange(held_, {})) {
        bus_.send(call.createReply(QVariant::fromValue(value)));
    }
}

void MockPortal::change(const QString& group, const QString& key, uint value)
{
    if (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme")) {
        colourScheme = value;
    }
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    signal << group << key << QVariant::fromValue(QDBusVariant(value));
    bus_.send(signal);
}

QDBusVariant MockPortal::Read(const QString& group, const QString& key)
{
    ++reads;
    if (group != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) {
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting"));
        return {};
    }
    const QDBusVariant plain(colourScheme);
    // The reply is a variant already, so nested puts the number two variants deep instead of one.
    const QDBusVariant value = nested ? QDBusVariant(QVariant::fromValue(plain)) : plain;
    if (!answers) {
        setDelayedReply(true);
        // The value is fixed here: a later change does not alter the held answer.
        held_.emplace_back(message(), value);
    }
    return value;
}
