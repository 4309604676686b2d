#pragma once

#include <QString>

namespace varnock {

// The program's application id, as desktops know it: its desktop entry's name, its name on the
// session bus and its icon's. Set for the toolkit at start-up; read from there everywhere else.
inline QString applicationId()
{
    return QStringLiteral(VARNOCK_APP_ID);
}

}  // namespace varnock
