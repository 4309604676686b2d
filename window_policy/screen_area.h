#pragma once

// A rectangle of the screen in pixels, and what the window policy asks of one.

#include <algorithm>

namespace varnock {

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }  // the first column past it
    int bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool overlaps(const ScreenArea& other) const
    {
        return !empty() && !other.empty() && x < other.right() && other.x < right() && y < other.bottom() &&
               other.y < bottom();
    }
    bool holds(const ScreenArea& other) const
    {
        return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
    }
    ScreenArea at(int left, int top) const { return {left, top, width, height}; }

    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

}  // namespace varnock
