#include "widgets/font_preload.h"

#include <QFontDatabase>
#include <QStringList>

namespace varnock {

// The font database is safe from any thread, and reading it loads fontconfig's configuration, which
// is kept once per process; the toolkit waits for the database to be read.
FontPreload::FontPreload()
    : thread_([] { QFontDatabase::families(); })
{}

FontPreload::~FontPreload()
{
    thread_.join();
}

}  // namespace varnock
