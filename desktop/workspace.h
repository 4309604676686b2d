#pragma once

class QWidget;

namespace varnock {

// Asks the window manager to move a shown window to the workspace that the user is on, unless it is
// there or on every workspace already (on X11; a Wayland program cannot tell workspaces).
void moveToCurrentWorkspace(QWidget* window);

}  // namespace varnock
