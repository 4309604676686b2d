#pragma once

class QWidget;

namespace varnock {

// The functions that a window manager offers for a window (_MOTIF_WM_HINTS on X11).
enum class WindowFunction {
    Minimize = 1 << 3,  // MWM_FUNC_MINIMIZE
    Close = 1 << 5,     // MWM_FUNC_CLOSE
};

// Lets the window manager carry out the function although the window's flags ask for no button for
// it: the function goes into its _MOTIF_WM_HINTS, the decorations stay as Qt wrote them. mutter
// refuses every minimize, the program's own included, of a window without the minimize function, and
// kwin refuses Alt+F4 on a window without the close function. Qt writes those hints afresh from the
// flags when it maps the window or its flags change: call it after. Where the desktop has no such
// hints it does nothing.
void keepWindowFunction(QWidget* window, WindowFunction function);

}  // namespace varnock
