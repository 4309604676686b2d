#!/usr/bin/env bash
# cpack -G DEB builds varnock_<version>_<arch>.deb: its dependencies read off the binary, and the
# exact Qt ABI it was built against; the program built with Debian's hardening flags, as
# hardening-check reports them; the same package, byte for byte, from a second build of a copy of
# the sources elsewhere, by a builder who does not set SOURCE_DATE_EPOCH; a desktop entry that says the program posts notifications and validates,
# like the metainfo; a manual page that names where alarm.wav is; and no error from lintian.
set -u
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
unset SOURCE_DATE_EPOCH
fail() {
    echo "FAIL: $*"
    exit 1
}
# package BUILD DIR: the package of BUILD made into DIR; prints its path
package() {
    cpack --config "$1/CPackConfig.cmake" -G DEB -B "$2" >"$2.log" 2>&1 || { cat "$2.log"; fail "cpack failed"; }
    ls "$2"/varnock_*_*.deb 2>/dev/null | head -1
}
deb=$(package "$build" "$out/first")
[ -n "$deb" ] || fail "no package was made: $(cat "$out/first.log")"
echo "made $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libpulse0 libsndfile1 libc6; do
    case $depends in *"$needed"*) ;; *) fail "the package does not depend on $needed" ;; esac
done
qt_core=$(dpkg-query --search "$(realpath /usr/lib/*/libQt6Core.so.6)" | cut -d: -f1,2)
qt_abi=$(dpkg-query --show --showformat='${Provides}' "$qt_core" | grep -oE 'qt6-base-abi \(= [^)]+\)')
[ -n "$qt_abi" ] || fail "no Qt ABI is provided by $qt_core"
case $depends in *"$qt_abi"*) ;; *) fail "the package does not depend on $qt_abi, the Qt ABI of $qt_core" ;; esac

root=$out/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/libexec/varnock/varnock
# Control-flow protection is not among Debian 12's hardening flags (stack clash protection is
# only reported).
hardening-check --nocfprotection "$program" || fail "the program is not hardened"
for dir in "$source_dir" "$(realpath "$build")"; do
    ! grep -qaF "$dir" "$program" || fail "the program names the directory it was built in, $dir"
done

# The program built again from a copy of the sources elsewhere, its build directory where the given
# one is beside them, and at another time, configured as the given one: the same package, byte for
# byte.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
copy=$out/elsewhere/sources
mkdir -p "$copy"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
again_build=$(realpath -m "$copy/$(realpath --relative-to="$source_dir" "$build")")
cmake -S "$copy" -B "$again_build" -DVARNOCK_TESTS=OFF -DVARNOCK_BENCHMARKS=OFF \
    -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" -DCMAKE_CXX_FLAGS="$(cached CMAKE_CXX_FLAGS)" \
    -DVARNOCK_HARDENING="$(cached VARNOCK_HARDENING)" >"$out/again.log" 2>&1 &&
    cmake --build "$again_build" --parallel 4 >>"$out/again.log" 2>&1 || { tail -20 "$out/again.log"; fail "the second build failed"; }
again=$(package "$again_build" "$out/second")
cmp "$deb" "$again" || fail "the package built again differs from the first"
echo "the package built again is the same, byte for byte"

entry=$root/usr/share/applications/io.github.varnock.Varnock.desktop
grep -qx 'X-GNOME-UsesNotifications=true' "$entry" || fail "the desktop entry does not say the program notifies"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/io.github.varnock.Varnock.metainfo.xml" >"$out/appstream.log" 2>&1 ||
    { cat "$out/appstream.log"; fail "the metainfo does not validate"; }
[ -f "$root/usr/libexec/varnock/alarm.wav" ] || fail "the package has no /usr/libexec/varnock/alarm.wav"
zcat "$root/usr/share/man/man1/varnock.1.gz" | grep -q '^\.I /usr/libexec/varnock/alarm\.wav$' ||
    fail "the manual page does not name /usr/libexec/varnock/alarm.wav"
echo "the desktop entry and metainfo validate; the manual page names /usr/libexec/varnock/alarm.wav"

lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges'
exit "${PIPESTATUS[0]}"
