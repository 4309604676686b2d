#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace varnock {

// The client area of a window whose client area's top-left corner is asked for at clientTopLeft, moved
// in as little as needed for the whole window, its frame included, to lie on the available area. A
// window larger than that area keeps its top-left corner (title bar and all) on it.
QRect placedClientArea(QPoint clientTopLeft, QSize clientSize, QMargins frame, const QRect& available);

// Puts the dialog's client area at the twips given from the primary screen's top-left corner,
// wholly on that screen's available area.
void placeDialog(QWidget* dialog, int leftTwips, int topTwips);

}  // namespace varnock
