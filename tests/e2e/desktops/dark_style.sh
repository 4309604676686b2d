#!/usr/bin/env bash
# The board follows the desktop's dark style: GNOME set to prefer dark, as its portal
# (org.freedesktop.appearance color-scheme, 1 for dark) tells programs, the board's cells and its
# background are dark.
# usage: dark_style.sh PROGRAM [DESKTOP...]   (gnome-wayland, gnome-x11)
#        exits 1 with the colours it saw where either is light
set -u
program=$(realpath "$1")
shift
# dark COLOUR: srgb(r,g,b) with each of r, g, b under half
dark() { awk -F'[(,)]' '{ exit !($2 < 128 && $3 < 128 && $4 < 128) }' <<<"$1"; }
status=0
[ $# -gt 0 ] || set -- gnome-wayland gnome-x11
for desktop in "$@"; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        failed_shot=$shots/$desktop-dark-style-failed.png
        echo "== $desktop"
        start_desktop "$desktop"
        as_desktop gsettings set org.gnome.desktop.interface color-scheme prefer-dark
        scheme=$(as_desktop timeout 20 gdbus call --session --dest org.freedesktop.portal.Desktop \
            --object-path /org/freedesktop/portal/desktop --method org.freedesktop.portal.Settings.Read \
            org.freedesktop.appearance color-scheme 2>&1)
        echo "the portal's color-scheme: $scheme"
        [[ $scheme == *"<uint32 1>"* ]] || fail "the portal does not tell prefer dark"
        start_board
        read -r x y < <(centre Varnock "Event 1 remaining time")
        read -r hx hy hw _ < <(controls Varnock Hide | cut -f2-)
        [ -n "${x:-}" ] && [ -n "${hw:-}" ] || fail "no place for the cell or for Hide"
        # The board asks the portal once it is first on the screen and turns dark at its answer,
        # which a loaded machine's portal gives late: the cell and the background are looked at until
        # both are dark, for at most 5 s.
        board_dark() {
            cell=$(pixel "$x" "$y") background=$(pixel $((hx + hw + 1)) $((hy + 2)))
            seen="a cell $cell, the background right of Hide $background"
            dark "$cell" && dark "$background"
        }
        until_true 5 board_dark || fail "the board under prefer dark is light: $seen"
        echo "the board under prefer dark: $seen"
        shot dark-style
    ) || status=1
done
exit $status
