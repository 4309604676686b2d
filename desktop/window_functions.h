#pragma once

class QWidget;

namespace varnock {

// Lets the window manager minimize the window although its flags ask for no minimize button: on X11
// the minimize function goes into its _MOTIF_WM_HINTS, the decorations stay as Qt wrote them. mutter
// refuses every minimize, the program's own included, of a window without that function. Qt writes
// those hints afresh from the flags when it maps the window or its flags change: call it after.
// Where the desktop has no such hints it does nothing.
void keepMinimizeFunction(QWidget* window);

}  // namespace varnock
