#!/usr/bin/env bash
# Shows whether the board follows the desktop's dark style: GNOME set to prefer dark, as its
# portal (org.freedesktop.appearance color-scheme, 1 for dark) tells programs, then the colour of
# the board's background and of a cell.
# usage: dark_style.sh PROGRAM [DESKTOP...]   (gnome-wayland, gnome-x11)
set -u
program=$(realpath "$1")
shift
for desktop in ${@:-gnome-wayland gnome-x11}; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        echo "== $desktop"
        start_desktop "$desktop"
        as_desktop gsettings set org.gnome.desktop.interface color-scheme prefer-dark
        scheme=$(as_desktop timeout 20 gdbus call --session --dest org.freedesktop.portal.Desktop \
            --object-path /org/freedesktop/portal/desktop --method org.freedesktop.portal.Settings.Read \
            org.freedesktop.appearance color-scheme 2>&1)
        echo "the portal's color-scheme: $scheme"
        start_board
        read -r x y < <(centre Varnock "Event 1 remaining time")
        read -r hx hy hw hh < <(controls Varnock Hide | cut -f2-)
        sleep 0.5
        echo "the board: a cell $(pixel "$x" "$y"), its background right of Hide $(pixel $((hx + hw + 1)) $((hy + 2)))"
        shot dark-style
    )
done
