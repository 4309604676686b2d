#include "widgets/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace varnock {

// fontconfig keeps one configuration per process and is safe from any thread: the toolkit's own call
// finds it loaded, or, coming first, loads one itself, no later than it would have without this.
FontConfigurationPreload::FontConfigurationPreload()
    : thread_([] { FcInit(); })
{
}

FontConfigurationPreload::~FontConfigurationPreload()
{
    thread_.join();
}

}  // namespace varnock
