#pragma once

#include "board/event_board.h"

#include <QColor>
#include <QFont>
#include <QIcon>

#include <QPalette>

class QPainter;
class QRect;

namespace varnock {

// The exact colour of a cell; ButtonFace is the palette's button colour.
QColor cellColour(CellColour colour);

// Sets the palette's window colour to the cell colour and its text colour to one that reads on it:
// black on the fixed colours, whatever the desktop's palette; the palette's own on the button face.
void setCellColours(QPalette& palette, CellColour colour);

// The desktop's sans-serif at the given point size (the windows are designed for 8.25 points).
QFont designFont(double pointSize = 8.25, bool bold = false);

// The program icon, for every window.
QIcon programIcon();

// A button face: filled, outlined, with a one-pixel bevel that is raised, or sunken while pressed.
void paintButtonFace(QPainter& painter, const QRect& face, const QColor& colour, const QPalette& palette, bool sunken);

}  // namespace varnock
