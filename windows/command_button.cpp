/*
 * Paints a push button in a colour of its own once setBackColour has given it one; until then
 * paintEvent hands the work to QPushButton. The stored colour is the only state the two share, and
 * a change of it schedules a repaint.
 */
#include "command_button.h"

#include "look.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace varnock {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::setBackColour(CellColour colour)
{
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
        return;
    }
    // The base class paints nothing on this path, so the focus frame and the caption have to be
    // drawn here as well.
    QPainter painter(this);
    const QRect face = rect();
    const QColor colour = cellColour(*backColour_);
    paintButtonFace(painter, face, colour, palette(), isDown());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(2, 2, -2, -2);
        focus.backgroundColor = colour;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(face, Qt::AlignCenter, text());
    }
}

}  // namespace varnock
