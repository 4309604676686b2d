#pragma once

#include <thread>

namespace varnock {

// Reads ahead, on a thread of its own, what the toolkit would otherwise read when the first caption
// is measured, before the window maps. The thread is joined when this goes.
class FontPreload {
public:
    enum class Part {
        // fontconfig's configuration and caches: made before the application, it overlaps the
        // connection to the display.
        Configuration,
        // The toolkit's font database: made once the application exists (and gone before it), it
        // overlaps what the program does before its first caption.
        Database,
    };

    explicit FontPreload(Part part);
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

private:
    std::thread thread_;
};

}  // namespace varnock
