#pragma once

#include "board/event_board.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPalette>

#include <array>
#include <future>

class QPainter;
class QRect;

namespace varnock {

// The exact colour of a cell; ButtonFace is the palette's button colour.
QColor cellColour(CellColour colour);

// Sets the palette's window colour to the cell colour and its text colour to one that reads on it:
// black on the fixed colours, whatever the desktop's palette; the palette's own on the button face.
void setCellColours(QPalette& palette, CellColour colour);

// Follows the desktop's preference for a dark style: while it prefers dark and the platform's palette
// is light, the application takes a dark palette of the program's own; once it no longer does, the
// platform's palette is back. A palette that the platform gives dark is left alone.
void followDarkPreference(bool preferDark);

// The desktop's sans-serif at the given point size (the windows are designed for 8.25 points).
QFont designFont(double pointSize = 8.25, bool bold = false);

// The program icon, for every window.
QIcon programIcon();

// Decodes the program icon's images on a thread of its own, for the first programIcon() to take:
// made once the application exists, it overlaps what the program does before its first window, such
// as connecting to the session bus. The thread is joined when this goes, at the latest.
class ProgramIconPreload {
public:
    ProgramIconPreload();
    ~ProgramIconPreload();
    ProgramIconPreload(const ProgramIconPreload&) = delete;
    ProgramIconPreload& operator=(const ProgramIconPreload&) = delete;

    using Images = std::array<QImage, 4>;

private:
    std::future<Images> images_;
};

// A button face: filled, outlined, with a one-pixel bevel that is raised, or sunken while pressed.
void paintButtonFace(QPainter& painter, const QRect& face, const QColor& colour, const QPalette& palette, bool sunken);

}  // namespace varnock
