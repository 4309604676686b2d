#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace varnock {

// The windows are laid out in twips, 1440 to the inch. At 96 device-independent pixels to the inch
// that is 15 twips to a pixel; Qt scales the pixels on high-DPI screens.
constexpr int pixels(int twips)
{
    return twips / 15;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

inline QSize twipsSize(int width, int height)
{
    return {pixels(width), pixels(height)};
}
inline QPoint twipsPoint(int left, int top)
{
    return {pixels(left), pixels(top)};
}

}  // namespace varnock
