/*
 * Paints a push button in one of two ways: through the desktop's style until a back colour is set,
 * and wholly by itself from then on.
 */
#include "widgets/command_button.h"

#include "widgets/focus_ring.h"
#include "widgets/look.h"

#include <QPainter>

namespace varnock {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // In a QDialog a push button is auto-default unless told otherwise, and Enter would press it.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::setBackColour(CellColour colour)
{
    // While no colour is set this never matches, so the first call always stores its colour and
    // repaints.
    if (backColour_ == colour) {
        return;
    }
    backColour_ = colour;
    update();
}

void CommandButton::paintEvent(QPaintEvent* event)
{
    if (!backColour_) {
        QPushButton::paintEvent(event);
        if (hasFocus()) {  // over the style's own mark, which can be too faint to find
            QPainter painter(this);
            paintFocusRing(painter, rect().adjusted(2, 2, -2, -2), palette().color(QPalette::Button));
        }
        return;
    }
    QPainter painter(this);
    const QRect face = rect();
    const QColor colour = cellColour(*backColour_);
    paintButtonFace(painter, face, colour, palette(), isDown());

    if (hasFocus()) {
        paintFocusRing(painter, face.adjusted(1, 1, -1, -1), colour);
    }
    if (!text().isEmpty()) {
        // The active group is used even when the window is inactive, so the caption changes only
        // with the enabled state.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(face, Qt::AlignCenter, text());
    }
}

}  // namespace varnock
