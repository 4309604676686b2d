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
# dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpulse0 (>= 14.0), libsndfile1 (>= 1.0.20)")
# Qt's Wayland platform is a plugin, loaded where the desktop is a Wayland one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_GENERATOR DEB)
include(CPack)
