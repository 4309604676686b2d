/*
 * Draws a push button in one of two ways: through the desktop's style until a back colour is set,
 * and by its own painting from then on. The setters only store state and ask for a repaint;
 * paintEvent() reads it.
 */
#include "widgets/command_button.h"

#include "widgets/focus_ring.h"
#include "widgets/look.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace varnock {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // Either property would let Enter press the button in a dialog.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::setBackColour(CellColour colour)
{
    // An unset colour equals no CellColour, so the first call gets through.
    if (backColour_ == colour) {
        return;
    }
    backColour_ = colour;
    update();
}

void CommandButton::setReady(bool ready)
{
    if (ready_ != ready) {
        ready_ = ready;
        update();
    }
}

void CommandButton::paintEvent(QPaintEvent* event)
{
    if (!backColour_) {
        if (ready_) {
            QPushButton::paintEvent(event);
        } else {
            QStylePainter painter(this);
            QStyleOptionButton option;
            initStyleOption(&option);
            // Only this copy of the option is greyed. The widget stays enabled and can still emit
            // clicks, so whoever calls setReady(false) must ignore them.
            option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(QPalette::Disabled);
            painter.drawControl(QStyle::CE_PushButton, option);
        }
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
        painter.setPen(
            palette().color(isEnabled() && ready_ ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(face, Qt::AlignCenter, text());
    }
}

}  // namespace varnock
