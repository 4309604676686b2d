/*
 * Takes the kernel's link to the running program and cuts off the file name.
 */
#include "app/executable_directory.h"

#include <system_error>

namespace varnock {

std::filesystem::path executableDirectory()
{
    std::error_code error;
    // With error passed, a failed read throws no filesystem_error.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return executable.parent_path();
}

}  // namespace varnock
