#pragma once

#include <filesystem>

namespace varnock {

// The directory that holds the running executable, read from /proc/self/exe, so that a symbolic
// link to the program still finds the files beside it. Empty if it cannot be read.
std::filesystem::path executableDirectory();

}  // namespace varnock
