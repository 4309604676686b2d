# Debian's hardening flags, as dpkg-buildflags gives them with hardening=+all: a position-independent
# executable, the stack protector, fortified libc calls (which need the optimizer) and a global
# offset table that is read-only once the program has bound every symbol at its start (full RELRO,
# immediate binding). The build paths are left out of what is compiled, so that the program is the
# same wherever it is built.
option(VARNOCK_HARDENING "Build with Debian's hardening flags (the sanitizer builds leave them out)" ON)
if(NOT VARNOCK_HARDENING)
    return()
endif()
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
