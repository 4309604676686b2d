#include "windows/placement.h"

#include "widgets/twips.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace varnock {

namespace {

QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// A dialog's frame is known only once the window manager has framed it; until then the frame of a
// window of the program already shown stands in for it, as the same window manager draws both.
QMargins expectedFrame(const QWidget* dialog)
{
    if (dialog->isVisible()) {
        return frameMargins(dialog);
    }
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != dialog && window->isVisible() && !frameMargins(window).isNull()) {
            return frameMargins(window);
        }
    }
    return {};
}

}  // namespace

QRect placedClientArea(QPoint clientTopLeft, QSize clientSize, QMargins frame, const QRect& available)
{
    const QRect inside = available.marginsRemoved(frame);
    const int left = std::max(std::min(clientTopLeft.x(), inside.right() + 1 - clientSize.width()), inside.left());
    const int top = std::max(std::min(clientTopLeft.y(), inside.bottom() + 1 - clientSize.height()), inside.top());
    return {QPoint(left, top), clientSize};
}

void placeDialog(QWidget* dialog, int leftTwips, int topTwips)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // The geometry of a window is its client area; its position, as move() sets it, would be the frame's.
    dialog->setGeometry(placedClientArea(screen->geometry().topLeft() + twipsPoint(leftTwips, topTwips), dialog->size(),
                                         expectedFrame(dialog), screen->availableGeometry()));
}

}  // namespace varnock
