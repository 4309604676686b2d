#pragma once

namespace varnock {

// Teaches Qt's accessibility how to present the program's own controls and windows to a screen
// reader: the clickable cells as buttons that can be pressed, the duration control with its value
// in minutes, the main window as a frame, the description dialog as a dialog, the alarm as an
// alert, and what the program announces as a notification. Call it once the application exists and
// before the first window is made; calling it again does nothing.
void installAccessibleInterfaces();

}  // namespace varnock
