#!/usr/bin/env bash
# cmake --install into a DESTDIR: the laid-out tree, its validators, the manual page naming where
# the sound is for each prefix, and the installed program, started through its link, mapping its
# window with the icon set.
set -u
build=$1
. "$(dirname "$0")/../../tools/session/session.sh"

root=$work_dir/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work_dir/install.log" || { cat "$work_dir/install.log"; fail "install failed"; }
link=$root/usr/bin/varnock
[ -L "$link" ] || fail "usr/bin/varnock is not a symbolic link"
case $(readlink "$link") in /*) fail "the link is absolute: $(readlink "$link")" ;; esac
program=$(readlink -f "$link")
[ -x "$program" ] || fail "the link does not lead to the program: $(readlink "$link")"
[ -f "$(dirname "$program")/alarm.wav" ] || fail "alarm.wav is not beside the program"
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [ -f "$root/usr/share/icons/hicolor/$size/apps/io.github.varnock.Varnock.png" ] || fail "no $size icon"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/io.github.varnock.Varnock.svg" ] || fail "no scalable icon"
desktop-file-validate "$root/usr/share/applications/io.github.varnock.Varnock.desktop" || fail "desktop entry"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/io.github.varnock.Varnock.metainfo.xml" ||
    fail "metainfo"
zcat "$root/usr/share/man/man1/varnock.1.gz" | grep -q '^\.I /usr/libexec/varnock/alarm\.wav$' ||
    fail "the manual page does not name /usr/libexec/varnock/alarm.wav"
elsewhere=$work_dir/elsewhere
DESTDIR=$elsewhere cmake --install "$build" --prefix /opt/varnock >"$work_dir/install.log" ||
    { cat "$work_dir/install.log"; fail "install to /opt/varnock failed"; }
zcat "$elsewhere/opt/varnock/share/man/man1/varnock.1.gz" | grep -q '^\.I /opt/varnock/libexec/varnock/alarm\.wav$' ||
    fail "installed to /opt/varnock, the manual page does not name /opt/varnock/libexec/varnock/alarm.wav"
echo "the tree is laid out, its files validate, and the manual page names where alarm.wav is"

start_display
start_session_bus
start_program "$link"
window=$(wait_for_window Varnock)
[ -n "$window" ] || fail "the installed program's window did not appear: $(cat "$work_dir/varnock.log")"
icon=$(xprop -id "$window" _NET_WM_ICON | head -c 200)
case $icon in *"_NET_WM_ICON(CARDINAL) = "*) echo "the window has its icon: ${icon:0:60}..." ;;
    *) fail "the window has no icon: $icon" ;; esac
