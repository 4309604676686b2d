#include "desktop/quiet_restore.h"

#include "desktop/x11.h"

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdint>

namespace varnock {

void askToRestoreQuietly(QWidget* window)
{
    if (x11Connection()) {
        setWindowState(window, "_NET_WM_STATE_HIDDEN", false);
    }
}

namespace {

constexpr const char* kAbove = "_NET_WM_STATE_ABOVE";
// Where Qt reads whether to map a window with a user time of 0. It copies Qt::WA_ShowWithoutActivating
// there only as it makes the native window, which for the board was long ago: mapped with the time of
// the program's last X event instead, the board took the keyboard from the user's editor on mutter
// wherever the alarm dialog did not cover it.
constexpr const char* kShowWithoutActivating = "_q_showWithoutActivating";
// WM_STATE's states (ICCCM), a window withdrawn having none
constexpr std::uint32_t kWithdrawn = 0;
constexpr std::uint32_t kIconic = 3;

std::uint32_t wmState(xcb_connection_t* connection, QWidget* window)
{
    return x11Cardinal(connection, static_cast<xcb_window_t>(window->winId()), "WM_STATE",
                       x11Atom(connection, "WM_STATE"));
}

void showWithoutKeyboard(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    const QVariant before = handle->property(kShowWithoutActivating);
    handle->setProperty(kShowWithoutActivating, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    handle->setProperty(kShowWithoutActivating, before);
}

// Maps the withdrawn window as a new one above the others, once the window manager has let it go:
// until then it may still take the window's states away, as it does from a window withdrawn.
void mapAboveOnceWithdrawn(xcb_connection_t* connection, QPointer<QWidget> window, int triesLeft)
{
    if (!window || window->isVisible()) {
        return;
    }
    if (wmState(connection, window) != kWithdrawn && triesLeft > 0) {
        QTimer::singleShot(std::chrono::milliseconds(20), window, [connection, window, triesLeft] {
            mapAboveOnceWithdrawn(connection, window, triesLeft - 1);
        });
        return;
    }
    setWindowState(window, kAbove, true);  // read as the window manager takes the new window in
    showWithoutKeyboard(window);
    // Long enough for the window manager to have stacked the new window; it stays where it is then,
    // below the windows that stay above the others.
    QTimer::singleShot(std::chrono::seconds(1), window, [window] { setWindowState(window, kAbove, false); });
}

}  // namespace

bool mapAfreshIfStillMinimized(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || wmState(connection, window) != kIconic) {
        return false;
    }
    window->hide();  // unmapped, and the root told so: withdrawn
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    constexpr int kTries = 50;  // a second
    mapAboveOnceWithdrawn(connection, window, kTries);
    return true;
}

}  // namespace varnock
