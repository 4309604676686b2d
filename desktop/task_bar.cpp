#include "desktop/task_bar.h"

#include "desktop/platform.h"
#include "desktop/x11.h"
#include "plasma-shell-client-protocol.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <cstring>
#include <memory>

namespace varnock {

namespace {

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    // set_skip_taskbar came with the second version.
    if (std::strcmp(interface, org_kde_plasma_shell_interface.name) == 0 && version >= 2) {
        *static_cast<org_kde_plasma_shell**>(data) =
            static_cast<org_kde_plasma_shell*>(wl_registry_bind(registry, name, &org_kde_plasma_shell_interface, 2));
    }
}

void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

using PlasmaSurface = std::shared_ptr<org_kde_plasma_surface>;

// The plasma-shell surface of the window's surface, asked to leave it out of the task bar; kwin keeps
// the request only while this lives. Asked on Qt's own connection, which holds the window's surface,
// through a queue of its own so that none of Qt's events are handled here. Only kwin offers the
// request: elsewhere this is empty.
PlasmaSurface skipTaskBarOnWayland(QWindow* window)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
    if (!display || !surface) {
        return {};
    }
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    static const wl_registry_listener registryListener{onGlobal, onGlobalRemoved};
    org_kde_plasma_shell* shell = nullptr;
    wl_registry_add_listener(registry, &registryListener, &shell);
    PlasmaSurface plasmaSurface;
    if (wl_display_roundtrip_queue(display, queue) != -1 && shell) {
        plasmaSurface.reset(org_kde_plasma_shell_get_surface(shell, surface), org_kde_plasma_surface_destroy);
        // Its events (for panels only) go to Qt's queue, which outlives this one and ignores them.
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(plasmaSurface.get()), nullptr);
        org_kde_plasma_surface_set_skip_taskbar(plasmaSurface.get(), 1);
        org_kde_plasma_shell_destroy(shell);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_display_flush(display);
    wl_event_queue_destroy(queue);
    return plasmaSurface;
}

}  // namespace

void leaveOutOfTaskBar(QWidget* window)
{
    if (windowSystem() != WindowSystem::Wayland) {
        setWindowState(window, "_NET_WM_STATE_SKIP_TASKBAR", true);
        return;
    }
    // The request goes with the window's surface, which Qt makes as it shows the window, and anew
    // each time it shows it again.
    window->winId();
    QWindow* handle = window->windowHandle();
    QObject::connect(handle, &QWindow::visibleChanged, handle,
                     [handle, request = PlasmaSurface()](bool visible) mutable {
                         request = visible ? skipTaskBarOnWayland(handle) : nullptr;
                     });
}

}  // namespace varnock
