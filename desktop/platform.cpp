/*
 * Sorts Qt's platform name into a window system at the first call and keeps it, so call only once
 * the QGuiApplication exists.
 */
#include "desktop/platform.h"

#include <QGuiApplication>

namespace varnock {

WindowSystem windowSystem()
{
    static const WindowSystem running = [] {
        const QString name = QGuiApplication::platformName();
        if (name == QLatin1String("xcb")) {
            return WindowSystem::X11;
        }
        return name.startsWith(QLatin1String("wayland")) ? WindowSystem::Wayland : WindowSystem::Other;
    }();
    return running;
}

}  // namespace varnock
