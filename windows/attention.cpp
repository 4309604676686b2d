#include "attention.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace varnock {

void askForAttention(QWidget* window)
{
    // A request still standing from an earlier alarm is dropped first, so that a later alarm asks anew.
    stopAskingForAttention(window);
    QApplication::alert(window, 0);
}

void stopAskingForAttention(QWidget* window)
{
    // Qt withdraws a request only when the window is activated or a request with a duration runs out;
    // the slot that ends such a request withdraws it at once.
    if (QWindow* handle = window->windowHandle()) {
        QMetaObject::invokeMethod(handle, "_q_clearAlert");
    }
}

}  // namespace varnock
