#pragma once

// The desktop portal's name and object on the session bus, whose interfaces (the settings, the
// inhibitor) the desktop's services ask.

#include <QString>

namespace varnock {

inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

}  // namespace varnock
