#pragma once

#include <thread>

namespace varnock {

// Reads the desktop's font configuration (fontconfig's files and caches, which the toolkit would read
// when the first text is measured) on a thread of its own from the moment it is made. Made before the
// application connects to the display, the two overlap. The thread is joined when this goes.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

private:
    std::thread thread_;
};

}  // namespace varnock
