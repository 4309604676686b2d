#pragma once

class QWidget;

namespace varnock {

// Asks the window manager to give the window no task-bar entry (_NET_WM_STATE_SKIP_TASKBAR on X11,
// the plasma-shell protocol's skip-taskbar request on kwin's Wayland). Call it before the window is
// first shown. Where the desktop has no such hint it does nothing.
void leaveOutOfTaskBar(QWidget* window);

}  // namespace varnock
