#include "desktop/attention.h"

#include "desktop/activation_token.h"
#include "desktop/platform.h"
#include "desktop/x11.h"

#include <QGuiApplication>
#include <QWidget>

namespace varnock {

namespace {

constexpr const char* kDemandsAttention = "_NET_WM_STATE_DEMANDS_ATTENTION";

}  // namespace

void askForAttention(QWidget* window)
{
    const bool elsewhere = !window->isActiveWindow();
    if (x11Connection()) {
        // Taken away and given again, so that the window manager hears of a request that was standing.
        setWindowState(window, kDemandsAttention, false);
        if (elsewhere) {
            setWindowState(window, kDemandsAttention, true);
        }
    } else if (elsewhere && windowSystem() == WindowSystem::Wayland) {
        // Qt 6.4 has no alert on Wayland: its equivalent there is an activation request, which Qt
        // makes only while the program has the focus, unless it is handed a token.
        if (!QGuiApplication::focusWindow()) {
            handActivationToken(freshActivationToken(QGuiApplication::desktopFileName()));
        }
        window->activateWindow();
    }
}

void stopAskingForAttention(QWidget* window)
{
    setWindowState(window, kDemandsAttention, false);
}

}  // namespace varnock
