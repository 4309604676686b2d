#pragma once

class QColor;
class QPainter;
class QRect;

namespace varnock {

// The keyboard focus mark of a cell, a button or a spin control: a solid ring along the inside of
// `outer`, two pixels wide, black on a light background and white on a dark one, so that it shows
// on every colour a control can take, in light and dark palettes alike.
void paintFocusRing(QPainter& painter, const QRect& outer, const QColor& background);

// The ring's colour on the given background.
QColor focusRingColour(const QColor& background);

}  // namespace varnock
