#include "widgets/font_preload.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace varnock {

// fontconfig keeps one configuration per process and is safe from any thread: the toolkit's own call
// finds it loaded, or, coming first, loads one itself, no later than it would have without this. The
// font database is safe from any thread as well; the toolkit waits for it to be read.
FontPreload::FontPreload(Part part)
    : thread_([part] {
        if (part == Part::Configuration) {
            FcInit();
        } else {
            QFontDatabase::families();
        }
    })
{}

FontPreload::~FontPreload()
{
    thread_.join();
}

}  // namespace varnock
