# cpack -G DEB: varnock_<version>_<arch>.deb, its dependencies read off the binary by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME varnock)
set(CPACK_PACKAGE_VENDOR "The Varnock developers")
set(CPACK_PACKAGE_CONTACT "The Varnock developers <varnock@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board of ten countdown alarms")
set(CPACK_PACKAGE_DESCRIPTION "Varnock is a small desktop program with ten countdown alarms.
Each row counts down from 1 to 1440 minutes. When one expires, its row
flashes, the window comes back if it was minimized, and an alarm dialog
shows the event's description while the alarm sound plays once a second
until it is acknowledged.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound server's library and the sound file library are loaded when the first row starts, so
# dpkg-shlibdeps cannot see them. The program uses Qt's
# private interfaces (the Wayland surface's role), which may change with any Qt release: it depends
# on the exact Qt ABI it was built against, as Debian's qt6-base-abi virtual package names it (the
# one that the package of the Qt Core library it links provides).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpulse0 (>= 14.0), libsndfile1 (>= 1.0.20)")
get_target_property(qt_core Qt6::Core LOCATION)
file(REAL_PATH "${qt_core}" qt_core)
execute_process(COMMAND dpkg-query --search "${qt_core}" OUTPUT_VARIABLE qt_core_package RESULT_VARIABLE searched
                ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE ":[^:]*$" "" qt_core_package "${qt_core_package}")
execute_process(COMMAND dpkg-query --show "--showformat=\${Provides}" "${qt_core_package}"
                OUTPUT_VARIABLE qt_core_provides ERROR_QUIET)
if(qt_core_provides MATCHES "qt6-base-abi \\(= [^)]+\\)")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_0}")
else()
    message(WARNING "No Debian package provides the Qt ABI of ${qt_core}: the package will not name it")
endif()
# Qt's Wayland platform is a plugin, loaded where the desktop is a Wayland one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_GENERATOR DEB)
# The same sources make the same package: its files' times are the changelog's, as
# dpkg-buildpackage takes them, unless the builder sets SOURCE_DATE_EPOCH.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/changelog signature REGEX "^ -- ")
string(REGEX REPLACE "^.*>  " "" released "${signature}")
execute_process(COMMAND date --date "${released}" +%s OUTPUT_VARIABLE VARNOCK_RELEASED OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package_time.cmake.in ${PROJECT_BINARY_DIR}/package_time.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_time.cmake)
include(CPack)
