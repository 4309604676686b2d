#pragma once

#include <QString>

namespace varnock {

// A fresh xdg-activation token from the Wayland compositor, asked for on a connection of its own. Qt
// asks for one only on behalf of a window that has the focus, and an alarm must be able to ask while
// the user is elsewhere; what such a token may do is the compositor's choice. Empty where there is no
// Wayland compositor or it offers no xdg-activation.
QString freshActivationToken(const QString& appId);

// Hands Qt the token for the next activation of one of the program's windows: Qt takes it from the
// environment there, once. An empty token hands nothing.
void handActivationToken(const QString& token);

}  // namespace varnock
