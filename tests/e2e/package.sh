#!/usr/bin/env bash
# cpack -G DEB builds varnock_<version>_<arch>.deb with its dependencies read off the binary, and
# lintian finds no error in it.
set -u
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/varnock_*_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "no package was made"; cat "$out/cpack.log"; exit 1; }
echo "made $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libpulse0 libsndfile1 libc6; do
    case $depends in *"$needed"*) ;; *) echo "the package does not depend on $needed"; exit 1 ;; esac
done
lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges'
exit "${PIPESTATUS[0]}"
