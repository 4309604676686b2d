#pragma once

// The window policy's requests carried out on the program's windows, and the windows as the window
// system shows them, which is what the policy decides from.

#include "window_policy/window_policy.h"
#include "window_policy/window_requests.h"

class QWidget;

namespace varnock {

// The program's three windows; a dialog is null while it is closed.
struct ProgramWindows {
    QWidget* board = nullptr;
    QWidget* alarmDialog = nullptr;
    QWidget* descriptionDialog = nullptr;
};

WindowsSeen seeWindows(const ProgramWindows& windows);

// Each request in turn; one for a closed dialog is left out.
void carryOut(const WindowRequests& requests, const ProgramWindows& windows);

}  // namespace varnock
