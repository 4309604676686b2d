#include "desktop/quiet_restore.h"

#include "desktop/x11.h"

namespace varnock {

void askToRestoreQuietly(QWidget* window)
{
    if (x11Connection()) {
        setWindowState(window, "_NET_WM_STATE_HIDDEN", false);
    }
}

}  // namespace varnock
