#include "desktop/task_bar.h"

#include "desktop/x11.h"

namespace varnock {

void leaveOutOfTaskBar(QWidget* window)
{
    setWindowState(window, "_NET_WM_STATE_SKIP_TASKBAR", true);
}

}  // namespace varnock
