#include "desktop/window_calls.h"

#include "desktop/activation_token.h"
#include "desktop/attention.h"
#include "desktop/keyboardless_map.h"
#include "desktop/quiet_restore.h"
#include "desktop/startup_id.h"
#include "desktop/workspace.h"
#include "desktop/x11.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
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

ScreenArea area(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// How far the window manager's frame reaches out of a window's client area. A window not yet framed
// takes the frame of the board, which the same window manager draws.
QMargins frameMargins(const QWidget* window, const QWidget* board)
{
    const QWidget* framed = window->isVisible() || !board ? window : board;
    const QRect frame = framed->frameGeometry();
    const QRect client = framed->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

WindowSeen see(const QWidget* window, const QWidget* board)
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
        .frame = area(window->geometry().marginsAdded(frameMargins(window, board))),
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

void perform(const WindowRequest& request, QWidget* window, const QWidget* board)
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
    case WindowAction::ActivateAsOfNow:
        if (!activateAsOfNow(window)) {
            window->activateWindow();
        }
        break;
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
    case WindowAction::Place: {
        // The geometry of a window is its client area, which goes inside the frame.
        const QMargins frame = frameMargins(window, board);
        window->setGeometry(QRect(QPoint(request.area.x + frame.left(), request.area.y + frame.top()), window->size()));
        break;
    }
    }
}

}  // namespace

WindowsSeen seeWindows(const ProgramWindows& windows)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QWidget* board = windows.board;
    return {
        .board = see(board, board),
        .alarmDialog = see(windows.alarmDialog, board),
        .descriptionDialog = see(windows.descriptionDialog, board),
        .userInProgram = QGuiApplication::focusWindow() != nullptr,
        .available = screen ? area(screen->availableGeometry()) : ScreenArea{},
        .boardCells = board ? area(windows.boardCells.translated(board->mapToGlobal(QPoint(0, 0)))) : ScreenArea{},
    };
}

void carryOut(const WindowRequests& requests, const ProgramWindows& windows)
{
    for (const WindowRequest& request : requests) {
        if (QWidget* window = windowOf(request.window, windows)) {
            perform(request, window, windows.board);
        }
    }
}

}  // namespace varnock
