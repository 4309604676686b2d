#include "desktop/window_calls.h"

#include "desktop/activation_token.h"
#include "desktop/attention.h"
#include "desktop/keyboardless_map.h"
#include "desktop/quiet_restore.h"
#include "desktop/startup_id.h"
#include "desktop/workspace.h"
#include "desktop/x11.h"

#include <QGuiApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace varnock {

namespace {

// How long a window manager has to carry out a quiet restore before the window is mapped afresh
// instead; the ones that do it answered within a few milliseconds here.
constexpr std::chrono::milliseconds kQuietRestoreWait{500};

WindowSeen see(const QWidget* window)
{
    if (!window) {
        return {};
    }
    const QWindow* handle = window->windowHandle();
    return {
        .shown = window->isVisible(),
        .minimized = window->isMinimized(),
        .drawn = !handle || handle->isExposed(),
        .active = window->isActiveWindow(),
    };
}

QWidget* windowOf(ProgramWindow window, const ProgramWindows& windows)
{
    switch (window) {
    case ProgramWindow::Board: return windows.board;
    case ProgramWindow::AlarmDialog: return windows.alarmDialog;
    case ProgramWindow::DescriptionDialog: return windows.descriptionDialog;
    }
    return nullptr;
}

// Out of the minimized state (on X11 Qt maps the window again), shown.
void restore(QWidget* window, Qt::WindowStates also)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | also);
    window->show();
}

// Mapped afresh; it takes the keyboard only if asked to.
void mapAfresh(QWidget* window, bool activate)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window->hide();
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

// Mapped for the first time. Without the keyboard, on X11 Qt maps it with a user time of 0, which
// window managers read as "do not focus", and so it is mapped again whenever it comes back from a
// minimize.
void showFirst(QWidget* window, bool activate)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window->show();
}

// The requests that hand the window the keyboard, which it must take again first if the window
// manager is to give it.
bool activates(WindowAction action)
{
    switch (action) {
    case WindowAction::RestoreAsActive:
    case WindowAction::MapAfreshAsActive:
    case WindowAction::ShowAsActive:
    case WindowAction::Activate:
    case WindowAction::ActivateForLaunch: return true;
    default: return false;
    }
}

void perform(const WindowRequest& request, QWidget* window)
{
    if (activates(request.action)) {
        takeKeyboardAgain(window);
    }
    switch (request.action) {
    case WindowAction::Minimize: window->showMinimized(); break;
    case WindowAction::Restore: restore(window, Qt::WindowNoState); break;
    case WindowAction::RestoreAsActive: restore(window, Qt::WindowActive); break;
    case WindowAction::AskToRestoreQuietly: askToRestoreQuietly(window); break;
    case WindowAction::MapAfreshIfStillMinimizedSoon:
        QTimer::singleShot(kQuietRestoreWait, window, [window] { mapAfreshIfStillMinimized(window); });
        break;
    case WindowAction::MapAfresh: mapAfresh(window, false); break;
    case WindowAction::MapAfreshAsActive: mapAfresh(window, true); break;
    case WindowAction::TakeNoKeyboardUntilMapped: takeNoKeyboardUntilMapped(window); break;
    case WindowAction::Show: showFirst(window, false); break;
    case WindowAction::ShowAsActive: showFirst(window, true); break;
    case WindowAction::Raise: window->raise(); break;
    case WindowAction::Activate: window->activateWindow(); break;
    case WindowAction::ActivateForLaunch:
        if (!activateForLaunch(window, QString::fromStdString(request.text))) {
            window->activateWindow();
        }
        break;
    case WindowAction::HandActivationToken: handActivationToken(QString::fromStdString(request.text)); break;
    case WindowAction::AskForAttention: askForAttention(window); break;
    case WindowAction::StopAskingForAttention: stopAskingForAttention(window); break;
    case WindowAction::KeepAbove: setWindowState(window, "_NET_WM_STATE_ABOVE", true); break;
    case WindowAction::MoveToUsersWorkspace: moveToCurrentWorkspace(window); break;
    }
}

}  // namespace

WindowsSeen seeWindows(const ProgramWindows& windows)
{
    return {
        .board = see(windows.board),
        .alarmDialog = see(windows.alarmDialog),
        .descriptionDialog = see(windows.descriptionDialog),
        .userInProgram = QGuiApplication::focusWindow() != nullptr,
    };
}

void carryOut(const WindowRequests& requests, const ProgramWindows& windows)
{
    for (const WindowRequest& request : requests) {
        if (QWidget* window = windowOf(request.window, windows)) {
            perform(request, window);
        }
    }
}

}  // namespace varnock
