#pragma once

#include <QString>

namespace varnock {

// The program's application id, as desktops know it: its desktop entry's name, its name on the
// session bus and its icon's.
inline QString applicationId()
{
    return QStringLiteral(VARNOCK_APP_ID);
}

// Where it answers on the session bus: the id as a path ("/io/github/varnock/Varnock").
inline QString applicationObjectPath()
{
    return QLatin1Char('/') + applicationId().replace(QLatin1Char('.'), QLatin1Char('/'));
}

}  // namespace varnock
