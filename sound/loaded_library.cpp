/*
 * Wraps dlopen and dlsym so that a failure gives null and a problem text; no handle is ever
 * closed, so symbols found stay valid.
 */
#include "sound/loaded_library.h"

#include <dlfcn.h>

namespace varnock {

LoadedLibrary LoadedLibrary::open(const char* name, std::string& problem)
{
    // RTLD_NOW makes unresolved functions fail here, not at a later call.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        problem = why ? why : name;
    }
    return LoadedLibrary(handle);
}

void* LoadedLibrary::symbol(const char* name, std::string& problem) const
{
    void* found = dlsym(handle_, name);
    if (!found) {
        problem = std::string(name) + " is missing from the sound library";
    }
    return found;
}

}  // namespace varnock
