#pragma once

// A launcher's startup id (DESKTOP_STARTUP_ID): the launch it names, which the desktop shows as busy
// until it hears that the launch is over, and the time of the user's action that started it.

#include <QByteArray>
#include <QString>

#include <cstdint>

class QWidget;

namespace varnock {

// The X server time written into the id ("…_TIME<n>"), 0 where it gives none.
std::uint32_t startupIdTime(const QString& startupId);

// The startup-notification message that ends the launch: remove: ID="…", with the id's quotes and
// backslashes escaped, so that no id can add keys of its own.
QByteArray launchEndedMessage(const QString& startupId);

// On X11: brings the shown window forward for the launch that the id names, and ends that launch.
// The id goes on the window (_NET_STARTUP_ID), where the window manager finds the launch and its
// time; where the id carries a time, the activation request carries it too. False where the program
// does not run on X11, or the id carries no time: then the caller asks for the activation itself.
bool activateForLaunch(QWidget* window, const QString& startupId);

}  // namespace varnock
