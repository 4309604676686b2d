#pragma once

#include <thread>

namespace varnock {

// Reads the desktop's fonts ahead, on a thread of its own: fontconfig's configuration and caches and
// the toolkit's font database, which the first caption measured would otherwise wait for. Made once
// the application exists (and gone before it), it overlaps what the program does until its window
// maps; the thread is joined when this goes.
class FontPreload {
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

private:
    std::thread thread_;
};

}  // namespace varnock
