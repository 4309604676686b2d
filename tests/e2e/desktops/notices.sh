#!/usr/bin/env bash
# Shows the notices an alarm leaves in the desktop's notification list, and what a click on the
# body of its notification ("Show") does to that notification's buttons, then and at the next
# expiry. GNOME's list is read through Eval; xfce4-notifyd's windows are seen in screenshots. On
# GNOME it fails when an alarm leaves more than one "is ready" notice of the Shell's beside its own.
# usage: notices.sh PROGRAM [DESKTOP...]   (gnome-wayland, gnome-x11, xfwm4)
set -u
program=$(realpath "$1")
shift
status=0
# shellcheck disable=SC2016
tray_js='Main.messageTray.getSources().map(s => s.notifications.map(n =>
    `${s.title}: "${n.title}" / "${n.bannerBodyText}" buttons [${(n.actions || []).map(a => a.label).join(", ")}]`)
    .join("\n")).filter(t => t).join("\n")'
for desktop in ${@:-gnome-wayland gnome-x11 xfwm4}; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        notices() {
            case $desktop in
            gnome-*) local list
               list=$(shell_eval "$tray_js")
               sed 's/^/    notice: /' <<<"$list"
               [ "$(grep -c 'is ready' <<<"$list")" -le 1 ] || fail "more than one \"is ready\" notice for the alarm" ;;
            *) as_desktop xdotool search --class xfce4-notifyd 2>/dev/null | while read -r id; do
                   as_desktop xwininfo -id "$id" | awk -v id="$id" '/Map State/ { s = $3 } /-geometry/ { g = $2 }
                       END { if (s == "IsViewable") print "    notification window " id " " g }'
               done ;;
            esac
        }
        # show: a click on the body of the alarm's notification; xfce4-notifyd shows that action
        # as a button of its own, "Show", left of Acknowledge and Cancel
        show() {
            case $desktop in
            gnome-*) shell_eval 'Main.messageTray.getSources().forEach(s => s.notifications
                .filter(n => n.title.startsWith("Event #")).forEach(n => n.activate())); ""' >/dev/null ;;
            *) local id geometry
               id=$(as_desktop xdotool search --class xfce4-notifyd | tail -1)
               [ -n "$id" ] || { echo "no notification window"; return; }
               eval "$(as_desktop xdotool getwindowgeometry --shell "$id")"
               click $((X + 64)) $((Y + 86)) ;;
            esac
        }
        echo "== $desktop"
        start_desktop "$desktop"
        start_board
        start_row 1 1
        start_row 2 2
        minimize Varnock
        set_clock 12:01:30
        wait_window 'Event # 1' 20 || fail "no alarm dialog"
        sleep 3
        say "row 1 expired, the board was minimized; the notices:"
        notices
        shot notices-1-expiry
        show
        sleep 10
        say "ten seconds after a click on the notification's body (Show), the alarm still on; the notices:"
        notices
        shot notices-2-shown
        set_clock 12:02:30
        until_true 20 has_window 'Event # 2' || echo "the dialog never showed row 2"
        sleep 3
        say "row 2 expired; the notices:"
        notices
        shot notices-3-second-expiry
    ) || status=1
done
exit $status
